#pragma once

#include "platform/math/Vec3.h"

namespace platform {

// A rotation as a unit quaternion. Euler angles are in degrees and apply about z first, then x, then y
// (so a 2D rotation is just the z angle).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // A turn of `deg` degrees about `axis` (any length but zero), counter-clockwise looking down the axis
    // towards its origin; about +z with x right and y up that is counter-clockwise on screen.
    static Quat AngleAxis(float deg, Vec3 axis);
    // Normalised linear interpolation along the shorter arc; t is clamped to 0..1.
    static Quat Lerp(Quat a, Quat b, float t);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    Vec3 EulerAngles() const;
    Quat Inverse() const;
    Quat Normalized() const;

    friend constexpr bool operator==(Quat, Quat) = default;
};

constexpr float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// a * b applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q is assumed to be unit length).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

// The angle in degrees between two rotations (0..180).
float Angle(Quat a, Quat b);
// True when both describe the same rotation (q and -q do).
bool ApproxEqual(Quat a, Quat b, float eps = 1e-5f);

}  // namespace platform
