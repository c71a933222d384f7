#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Small float helpers game code keeps reaching for.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// Unclamped: t outside 0..1 extrapolates.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float LerpClamped(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Moves current towards target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (target - current <= maxDelta && current - target <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}
// v wrapped into [0, length).
inline float Repeat(float v, float length) {
    return std::clamp(v - std::floor(v / length) * length, 0.0f, length);
}
// v bouncing between 0 and length.
inline float PingPong(float v, float length) {
    const float r = Repeat(v, length * 2.0f);
    return length - std::fabs(r - length);
}
// The shortest signed difference between two angles in degrees, -180..180.
inline float DeltaAngle(float fromDeg, float toDeg) {
    float d = Repeat(toDeg - fromDeg, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

}  // namespace platform
