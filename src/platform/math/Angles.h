#pragma once

#include "platform/math/Vec3.h"

namespace platform {

// The angle from `from` to `to` in degrees, 0..180; 0 when either vector is (nearly) zero.
float Angle(Vec3 from, Vec3 to);

// The angle from `from` to `to` in degrees, -180..180: positive when turning from `from` to `to` is
// counter-clockwise looking down `axis` towards its origin. About +z (x right, y up) positive is
// counter-clockwise on screen. 0 when either vector is (nearly) zero.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

}  // namespace platform
