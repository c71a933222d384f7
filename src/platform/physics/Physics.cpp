/*
 * Forwards each ray cast to the collider index held by the physics world of the scene's own World,
 * keeping no state here.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/ColliderIndex.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return scene.world().physics().colliders().Raycast(scene, ray, hit, maxDistance, layerMask);
}

}  // namespace platform
