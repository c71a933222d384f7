#pragma once

#include <limits>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Scene;

// Ray casts against the box colliders of the current World's scene.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along `ray` within maxDistance among the enabled colliders of nodes active in
    // hierarchy of `scene` whose layer is in `layerMask`. Of colliders hit at the same distance the one
    // created first wins. False, leaving `hit` alone, when nothing is hit.
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = PhysicsLayers::kAllLayers);
};

}  // namespace platform
