#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"

class b2DynamicTree;

namespace platform {

class BoxCollider;
class Scene;
struct ObjectHandle;

// The broad phase of ray casts: the box colliders of one scene in a Box2D dynamic tree over their
// bounds in the xy plane, so that a ray tests only the boxes along its path. The tree follows the
// scene lazily: before a cast it is brought up to date when a collider came or went, a node moved since
// the last cast, or a new frame began (which also catches a changed size or offset).
class ColliderIndex {
public:
    ColliderIndex();
    ~ColliderIndex();
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    // The nearest hit among the enabled colliders of active nodes on the mask's layers (ties go to the
    // collider created first); false, leaving `hit` alone, when nothing is hit.
    bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);

    size_t colliderCount() const { return m_Entries.size(); }

    struct Entry {
        Ref<BoxCollider> collider;
        int proxy = -1;
        uint32_t transformVersion = 0;
        Vec2 size;
        Vec2 offset;
        bool seen = false;
    };

private:
    void Sync(const Scene& scene);
    void Refit(Entry& entry);

    std::unique_ptr<b2DynamicTree> m_Tree;
    std::unordered_map<const ObjectHandle*, Entry> m_Entries;
    const Scene* m_Scene = nullptr;
    uint64_t m_TransformEpoch = 0;
    uint64_t m_ComponentsVersion = 0;
    int64_t m_Frame = -1;
    // The union of the boxes' bounds, for clipping rays of unbounded length.
    Vec2 m_Min;
    Vec2 m_Max;
};

}  // namespace platform
