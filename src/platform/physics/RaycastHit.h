#pragma once

#include "platform/math/Vec3.h"

namespace platform {

class BoxCollider;

// What a ray cast met. `collider` is only good for the frame of the cast (hold a Ref to keep it).
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

}  // namespace platform
