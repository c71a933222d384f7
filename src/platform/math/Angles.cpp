#include "platform/math/Angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float Angle(Vec3 from, Vec3 to) {
    // Double precision: the threshold below is far under what float products resolve.
    const double lengths =
        std::sqrt(static_cast<double>(from.SqrLength()) * static_cast<double>(to.SqrLength()));
    if (lengths < 1e-15) {
        return 0.0f;
    }
    const double cosine = std::clamp(static_cast<double>(Dot(from, to)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

}  // namespace platform
