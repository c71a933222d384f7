#pragma once

#include "platform/math/Vec3.h"

namespace platform {

// A half-line from `origin` along `direction`; the direction is kept at unit length, so distances along
// the ray are world distances.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
