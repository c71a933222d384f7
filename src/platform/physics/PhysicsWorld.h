#pragma once

#include <memory>
#include <unordered_map>

#include "platform/math/Vec2.h"

class b2World;

namespace platform {

class ColliderIndex;
class Scene;
struct ObjectHandle;

// The physics of one World: the 2D simulation behind Rigidbody, a Box2D world in
// the scene's xy plane. Each Step first brings the simulation in line with the scene (bodies for new
// rigid bodies, kinematic bodies and static colliders moved to their nodes, bodies of removed or
// disabled components dropped), then advances it in fixed steps and writes dynamic bodies to their nodes.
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
    void WriteBack();
    void RunFixedStep();

    std::unique_ptr<ContactFilter> m_Filter;
    std::unique_ptr<b2World> m_World;
    std::unique_ptr<ColliderIndex> m_Colliders;
    float m_Accumulator = 0.0f;
    // Some body of the last sync is dynamic: only then does a step move anything.
    bool m_HasDynamicBody = false;
    // By the handle of the component each body stands for: a handle outlives its object while a Ref
    // holds it, so a new component never takes over an old one's entry.
    std::unordered_map<const ObjectHandle*, std::unique_ptr<Entry>> m_Entries;
};

}  // namespace platform
