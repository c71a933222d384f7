/*
 * Converts between quaternions, Euler angles and axis turns, and blends and compares rotations.
 * Euler multiplies the single-axis turns as y * x * z, and EulerAngles reads the angles back from
 * the matrix of that same product, so the two must change together. Blending, angle extraction and
 * comparison pass through Normalized, which turns a quaternion of almost no length into the
 * identity instead of dividing by it.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion holds the sine and cosine of half the turn: 90 degrees about z gives z = w =
    // 0.7071.
    const float hx = xDeg * kDegToRad * 0.5f;
    const float hy = yDeg * kDegToRad * 0.5f;
    const float hz = zDeg * kDegToRad * 0.5f;
    const Quat qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quat qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quat qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    // Vec3::Normalized returns exact zeros for a very short axis, so an exact comparison is
    // enough.
    if (n.SqrLength() == 0.0f) {
        return Identity();
    }
    const float h = deg * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // b and -b are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quat r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    return r.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to d = 1 sinTheta approaches 0 and the weights below would divide by it.
    if (d > 0.9995f) {
        return Lerp(a, b, t);  // nearly the same rotation: the arc is a straight line
    }
    const float theta = std::acos(std::min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Vec3 Quat::EulerAngles() const {
    const Quat q = Normalized();
    // Rotation-matrix entries of Ry * Rx * Rz; m12 = -sin(x).
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = 0.0f;
    float ey = 0.0f;
    float ez = 0.0f;
    // The four entries used here all carry a factor cos(x), which atan2 cancels because asin keeps
    // x within -90..90. Near the poles that factor vanishes and only rounding noise would be left.
    // An x of 100 alone therefore comes back as (80, 180, 180), the same rotation.
    if (std::fabs(sx) < 0.99999f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ex = sx > 0.0f ? std::numbers::pi_v<float> / 2.0f : -std::numbers::pi_v<float> / 2.0f;
        ey = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quat Quat::Inverse() const {
    // This is the squared length, so the result also undoes a quaternion that is not unit length:
    // w = 2 alone gives n = 4 and w = 0.5.
    const float n = Dot(*this, *this);
    if (n <= 0.0f) {
        return Identity();
    }
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n <= 1e-12f) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

float Angle(Quat a, Quat b) {
    // The absolute value makes q and -q agree, and the cap keeps a dot product rounded above 1
    // inside the domain of acos.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

bool ApproxEqual(Quat a, Quat b, float eps) {
    // eps bounds 1 - cos(half the angle), not the angle itself; the default 1e-5 accepts rotations
    // about half a degree apart.
    return 1.0f - std::fabs(Dot(a.Normalized(), b.Normalized())) <= eps;
}

}  // namespace platform
