/*
 * Solves the plane equation for the distance along the ray, treating a nearly parallel ray as
 * parallel to avoid dividing by almost zero.
 */
#include "platform/physics/Plane.h"

#include <cmath>

namespace platform {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace platform
