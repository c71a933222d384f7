#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/Ray.h"

namespace platform {

// The points p with Dot(normal, p) + distance == 0; the normal is kept at unit length.
struct Plane {
    Vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(Vec3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}
    // The plane through `point` facing `normal`.
    Plane(Vec3 normal_, Vec3 point) : normal(normal_.Normalized()), distance(-Dot(normal, point)) {}

    // Signed distance of a point from the plane, positive on the side the normal faces.
    float GetDistanceToPoint(Vec3 p) const { return Dot(normal, p) + distance; }

    // Where the ray meets the plane: `enter` is the distance along the ray. True only when the ray
    // meets the plane in front of its origin (enter > 0); for a ray pointing away, enter is the negative
    // distance behind the origin; for a ray parallel to the plane, enter is 0. Either side of the plane
    // counts.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace platform
