#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

class b2World;

namespace platform {

class BoxCollider;
class ColliderIndex;
class Rigidbody;
class Scene;
struct ObjectHandle;

// The physics of one World: the 2D simulation behind Rigidbody, a Box2D world in
// the scene's xy plane. Each Step first brings the simulation in line with the scene (bodies for new
// rigid bodies, kinematic bodies and static colliders moved to their nodes, bodies of removed or
// disabled components dropped), then advances it in fixed steps and writes dynamic bodies to their nodes.
//
// The sync is incremental: the rigid bodies and colliders of the scene (each with the collider or body
// on its node) are looked up again only when one of them came or went, a fixture is rebuilt only when
// its source changed, and a body is placed only when its node's transform changed since and the node
// really stands elsewhere than the body (a parent's move that carries a kinematic part along is one).
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // Beyond this many steps in one call the rest of the time is dropped, so a long stall cannot make
    // the next frame slower still.
    static constexpr int kMaxStepsPerCall = 20;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Advances by `deltaTime` seconds of scaled time (so a paused game stands still).
    void Step(Scene& scene, float deltaTime);
    // Bodies in the simulation: rigid bodies and the static colliders they can touch.
    std::size_t bodyCount() const { return m_Entries.size(); }
    // The broad phase of Physics::Raycast.
    ColliderIndex& colliders() { return *m_Colliders; }

private:
    struct Entry;
    class ContactFilter;

    void Sync(Scene& scene);
    void Refresh(Scene& scene);
    void WriteBack();
    void RunFixedStep();

    std::unique_ptr<ContactFilter> m_Filter;
    std::unique_ptr<b2World> m_World;
    std::unique_ptr<ColliderIndex> m_Colliders;
    float m_Accumulator = 0.0f;
    // Some body of the last sync is dynamic: only then does a step move anything.
    bool m_HasDynamicBody = false;
    // The scene's rigid bodies and box colliders (active or not), in creation order, each with the
    // collider or body on its node; looked up again when the scene's Rigidbody or BoxCollider versions
    // move on, or when one of them is gone (a new scene).
    struct Tracked {
        Ref<Rigidbody> rigidbody;
        Ref<BoxCollider> collider;
        bool hasRigidbody = false;  // for a collider: its node has a body of its own
        Entry* entry = nullptr;     // its body's entry once found, so a frame needs no lookup
    };
    std::vector<Tracked> m_TrackedBodies;
    std::vector<Tracked> m_TrackedColliders;
    const Scene* m_Scene = nullptr;
    uint64_t m_RigidbodyVersion = 0;
    uint64_t m_ColliderVersion = 0;
    // By the handle of the component each body stands for: a handle outlives its object while a Ref
    // holds it, so a new component never takes over an old one's entry.
    std::unordered_map<const ObjectHandle*, std::unique_ptr<Entry>> m_Entries;
};

}  // namespace platform
