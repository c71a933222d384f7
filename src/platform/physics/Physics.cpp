#include "platform/physics/Physics.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

bool InMask(int layer, int layerMask) {
    return layer >= 0 && layer < PhysicsLayers::kCount &&
           (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(World::Current().scene(), ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    BoxCollider* best = nullptr;
    float bestDistance = maxDistance;
    for (BoxCollider* collider : scene.FindObjectsOfType<BoxCollider>(false)) {
        if (!collider->enabled() || !InMask(collider->node()->layer(), layerMask)) {
            continue;
        }
        const auto distance = collider->Intersect(ray, bestDistance);
        if (distance && (best == nullptr || *distance < bestDistance)) {
            best = collider;
            bestDistance = *distance;
        }
    }
    if (best == nullptr) {
        return false;
    }
    hit = {best, ray.GetPoint(bestDistance), bestDistance};
    return true;
}

}  // namespace platform
