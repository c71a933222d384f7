#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsLayers.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderIndex.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// Box2D needs polygons wider than its contact slop; anything smaller is clamped to this half extent.
constexpr float kMinHalfExtent = 0.01f;
// The square given to a body without a BoxCollider.
constexpr float kDefaultHalfExtent = 0.05f;

// An out-of-range layer gives no bit and so matches no mask; the check also keeps the shift below
// 32, where it is defined.
unsigned LayerBit(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount ? 1u << static_cast<unsigned>(layer) : 0u;
}

// The node's turn about the depth axis, in radians.
float AngleOf(const Node& node) {
    return node.rotation().EulerAngles().z * kDeg2Rad;
}

}  // namespace

// One Box2D body and what it was built from.
struct PhysicsWorld::Entry {
    Ref<Rigidbody> rigidbody;   // empty for a static collider
    Ref<BoxCollider> collider;  // the shape's source, if any
    b2Body* body = nullptr;
    unsigned category = 0;
    unsigned mask = 0;
    // The node's transform version when the body last matched it; another version means code moved it.
    uint32_t syncedVersion = 0;
    bool seen = false;
    // Where the body was last placed; a kinematic or static body whose node stands there again is left.
    bool placed = false;
    bool kinematicPlace = false;
    Vec3 placedPosition;
    Quat placedRotation;
    // What the fixture was built from; rebuilt when any of it changes.
    uint32_t shapeVersion = 0;
    const BoxCollider* shapeCollider = nullptr;
    Vec2 ownSize;
    Vec2 ownOffset;
    // What the fixture was built from; rebuilt when any of it changes.
    Vec2 shapeSize;
    Vec2 shapeOffset;
    float shapeMass = 0.0f;
    float shapeFriction = 0.0f;
    float shapeBounciness = 0.0f;
    // False until the first fixture exists, so the zeros above are never taken for a match.
    bool hasShape = false;
    // Where frozen axes are held.
    b2Vec2 frozenPosition{0.0f, 0.0f};
};

// Two bodies touch only when each one's mask takes in the other's layer; static colliders take in all.
class PhysicsWorld::ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto* ea = reinterpret_cast<const Entry*>(a->GetBody()->GetUserData().pointer);
        const auto* eb = reinterpret_cast<const Entry*>(b->GetBody()->GetUserData().pointer);
        if (ea == nullptr || eb == nullptr) {
            return false;
        }
        // A body on layer 2 (category 4) with mask 2 meets a static collider on layer 1 (category
        // 2, mask all ones): 2 & 2 and ~0 & 4 are both non-zero, so they touch.
        return (ea->mask & eb->category) != 0 && (eb->mask & ea->category) != 0;
    }
};

PhysicsWorld::PhysicsWorld()
    : m_Filter(std::make_unique<ContactFilter>()),
      m_World(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_Colliders(std::make_unique<ColliderIndex>()) {
    // Box2D keeps only the raw pointer; m_Filter is declared before m_World and so is destroyed
    // after it.
    m_World->SetContactFilter(m_Filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [handle, entry] : m_Entries) {
        if (Rigidbody* rb = entry->rigidbody.get()) {
            // Read while the body still exists, then the pointer is cleared, so a component that
            // outlives this world answers from its own members.
            rb->m_Velocity = rb->velocity();
            rb->m_AngularVelocity = rb->angularVelocity();
            rb->m_Body = nullptr;
        }
    }
    m_Entries.clear();
    m_World.reset();  // frees every body
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = m_World->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_World->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::Step(Scene& scene, float deltaTime) {
    // Runs even when deltaTime is zero, so the bodies match the scene while the game is paused.
    Sync(scene);
    // Written as a negation so that NaN is turned away too and never reaches the accumulator.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    m_Accumulator += deltaTime;
    int steps = 0;
    // Time short of a whole step waits for the next call: 0.04 s runs two steps and leaves about
    // 0.0067 s.
    while (m_Accumulator >= kFixedStep && steps < kMaxStepsPerCall) {
        RunFixedStep();
        m_Accumulator -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerCall) {
        // After a 1 s stall 20 steps use up 0.333 s and the remaining 0.667 s is cut to one step,
        // 0.0167 s.
        m_Accumulator = std::min(m_Accumulator, kFixedStep);
    }
    WriteBack();
}

void PhysicsWorld::RunFixedStep() {
    if (!m_HasDynamicBody) {
        // Nothing moves by itself (kinematic bodies are placed, static ones stand, and neither kind
        // touches the other): spare Box2D's step and its clock reads.
        return;
    }
    m_World->Step(kFixedStep, 8, 3);
    for (auto& [handle, entry] : m_Entries) {
        const Rigidbody* rb = entry->rigidbody.get();
        if (rb == nullptr || entry->body->GetType() != b2_dynamicBody) {
            continue;
        }
        const bool freezeX = (rb->m_Constraints & RigidbodyConstraints::FreezePositionX) != 0;
        const bool freezeY = (rb->m_Constraints & RigidbodyConstraints::FreezePositionY) != 0;
        if (freezeX || freezeY) {
            b2Vec2 p = entry->body->GetPosition();
            b2Vec2 v = entry->body->GetLinearVelocity();
            if (freezeX) {
                p.x = entry->frozenPosition.x;
                v.x = 0.0f;
            }
            if (freezeY) {
                p.y = entry->frozenPosition.y;
                v.y = 0.0f;
            }
            entry->body->SetTransform(p, entry->body->GetAngle());
            entry->body->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [handle, entry] : m_Entries) {
        Rigidbody* rb = entry->rigidbody.get();
        if (rb == nullptr || entry->body->GetType() != b2_dynamicBody) {
            continue;
        }
        Node* node = rb->node();
        const b2Vec2 p = entry->body->GetPosition();
        node->SetPosition({p.x, p.y, node->position().z});
        node->SetRotation(Quat::AngleAxis(entry->body->GetAngle() * kRad2Deg, {0.0f, 0.0f, 1.0f}));
        entry->syncedVersion = node->transformVersion();
        entry->placed = false;  // the simulation moved it: the next placing is never skipped
    }
}

void PhysicsWorld::Refresh(Scene& scene) {
    const uint64_t bodies = scene.ClassVersion<Rigidbody>();
    const uint64_t colliders = scene.ClassVersion<BoxCollider>();
    // Within one scene a component that goes moves its class's version on. A new scene may have reached
    // the same versions, but then every tracked component of the last one is gone, the first included;
    // an empty list may belong to the last scene too, and asking again then costs nothing.
    const auto gone = [](const std::vector<Tracked>& list) {
        return list.empty() || (!list.front().rigidbody && !list.front().collider);
    };
    if (&scene == m_Scene && bodies == m_RigidbodyVersion && colliders == m_ColliderVersion &&
        !gone(m_TrackedBodies) && !gone(m_TrackedColliders)) {
        return;
    }
    m_Scene = &scene;
    m_RigidbodyVersion = bodies;
    m_ColliderVersion = colliders;
    m_TrackedBodies.clear();
    for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>(true)) {
        m_TrackedBodies.push_back({rb, rb->node()->GetComponent<BoxCollider>(), true});
    }
    m_TrackedColliders.clear();
    for (BoxCollider* collider : scene.FindObjectsOfType<BoxCollider>(true)) {
        m_TrackedColliders.push_back(
            {nullptr, collider, collider->node()->GetComponent<Rigidbody>() != nullptr});
    }
}

void PhysicsWorld::Sync(Scene& scene) {
    Refresh(scene);
    for (auto& [handle, entry] : m_Entries) {
        entry->seen = false;
    }

    // Fits the body's fixture to its source, rebuilding it when the source changed.
    const auto fitShape = [](Entry& e, const Node& node, const BoxCollider* collider, float mass,
                             float friction, float bounciness) {
        const Vec2 ownSize = collider != nullptr ? collider->size() : Vec2{};
        const Vec2 ownOffset = collider != nullptr ? collider->offset() : Vec2{};
        if (e.hasShape && e.shapeVersion == node.transformVersion() && e.shapeCollider == collider &&
            e.ownSize == ownSize && e.ownOffset == ownOffset && e.shapeMass == mass &&
            e.shapeFriction == friction && e.shapeBounciness == bounciness) {
            return;  // nothing it is built from changed, the node's scale included
        }
        e.shapeVersion = node.transformVersion();
        e.shapeCollider = collider;
        e.ownSize = ownSize;
        e.ownOffset = ownOffset;
        const Vec3 scale = node.lossyScale();
        Vec2 size{2.0f * kDefaultHalfExtent, 2.0f * kDefaultHalfExtent};
        Vec2 offset;
        if (collider != nullptr) {
            size = {std::fabs(ownSize.x * scale.x), std::fabs(ownSize.y * scale.y)};
            offset = {ownOffset.x * scale.x, ownOffset.y * scale.y};
        }
        if (e.hasShape && e.shapeSize == size && e.shapeOffset == offset && e.shapeMass == mass &&
            e.shapeFriction == friction && e.shapeBounciness == bounciness) {
            return;
        }
        while (b2Fixture* f = e.body->GetFixtureList()) {
            e.body->DestroyFixture(f);
        }
        const float hx = std::max(size.x * 0.5f, kMinHalfExtent);
        const float hy = std::max(size.y * 0.5f, kMinHalfExtent);
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, {offset.x, offset.y}, 0.0f);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = mass > 0.0f ? mass / (4.0f * hx * hy) : 1.0f;
        def.friction = friction;
        def.restitution = bounciness;
        e.body->CreateFixture(&def);
        e.hasShape = true;
        e.shapeSize = size;
        e.shapeOffset = offset;
        e.shapeMass = mass;
        e.shapeFriction = friction;
        e.shapeBounciness = bounciness;
    };

    const auto place = [](Entry& e, const Node& node) {
        const Vec3 p = node.position();
        const Quat q = node.rotation();
        e.syncedVersion = node.transformVersion();
        if (e.placed && e.kinematicPlace && p == e.placedPosition && q == e.placedRotation) {
            return;  // moved and back, or its version moved with a parent's: the body is where it was
        }
        e.body->SetTransform({p.x, p.y}, q.EulerAngles().z * kDeg2Rad);
        e.frozenPosition = {p.x, p.y};
        e.placed = true;
        e.placedPosition = p;
        e.placedRotation = q;
    };

    const auto entryFor = [this](const Object& owner, b2BodyType type, const Node& node) -> Entry& {
        auto& slot = m_Entries[owner.handle()];
        if (!slot) {
            slot = std::make_unique<Entry>();
            b2BodyDef def;
            def.type = type;
            const Vec3 p = node.position();
            def.position = {p.x, p.y};
            def.angle = AngleOf(node);
            def.userData.pointer = reinterpret_cast<uintptr_t>(slot.get());
            slot->body = m_World->CreateBody(&def);
            slot->frozenPosition = def.position;
            slot->syncedVersion = node.transformVersion();
        }
        slot->seen = true;
        return *slot;
    };

    unsigned touchable = 0;  // layers some rigid body collides with
    bool dynamic = false;    // some rigid body is simulated, not only placed
    for (Tracked& tracked : m_TrackedBodies) {
        Rigidbody* rb = tracked.rigidbody.get();
        if (rb == nullptr || !rb->enabled() || !rb->node()->activeInHierarchy()) {
            continue;
        }
        const Node& node = *rb->node();
        bool isNew = false;
        if (tracked.entry == nullptr) {
            const auto found = m_Entries.find(rb->handle());
            isNew = found == m_Entries.end();
            tracked.entry = isNew
                                ? &entryFor(*rb, rb->m_IsKinematic ? b2_kinematicBody : b2_dynamicBody, node)
                                : found->second.get();
        }
        Entry& e = *tracked.entry;
        e.seen = true;
        b2Body* body = e.body;
        if (isNew) {
            e.rigidbody = rb;
            rb->m_Body = body;
            body->SetLinearVelocity({rb->m_Velocity.x, rb->m_Velocity.y});
            body->SetAngularVelocity(rb->m_AngularVelocity.z);
        }
        const b2BodyType type = rb->m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
        if (body->GetType() != type) {
            body->SetType(type);
            e.placed = false;
        }
        body->SetGravityScale(rb->m_GravityScale);
        body->SetLinearDamping(std::max(rb->m_Drag, 0.0f));
        body->SetAngularDamping(std::max(rb->m_AngularDrag, 0.0f));
        body->SetFixedRotation((rb->m_Constraints & RigidbodyConstraints::FreezeRotationZ) != 0);
        const unsigned category = LayerBit(node.layer());
        const unsigned mask = static_cast<unsigned>(rb->m_CollisionMask);
        // Contacts already made are filtered again only when what filters them changed.
        const bool refilter = !isNew && (category != e.category || mask != e.mask);
        e.category = category;
        e.mask = mask;
        touchable |= e.mask;
        dynamic = dynamic || type == b2_dynamicBody;

        BoxCollider* collider = tracked.collider.get();
        if (collider != nullptr && !collider->enabled()) {
            collider = nullptr;
        }
        e.collider = collider;
        fitShape(e, node, collider, rb->m_Mass, rb->m_Friction, rb->m_Bounciness);

        if (type == b2_kinematicBody) {
            // Kinematic bodies go where their node is and carry no motion of their own.
            body->SetLinearVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
        // Only a kinematic body (or a static one) stays exactly where it was placed: a dynamic one is
        // placed again whenever code moved its node.
        e.kinematicPlace = type == b2_kinematicBody;
        // A kinematic body that collides with nothing (a truck's part before it flies off) is left where
        // it was until it can touch something: its transform version stays behind, so it is placed then.
        const bool inert = type == b2_kinematicBody && mask == 0;
        if (isNew || (!inert && node.transformVersion() != e.syncedVersion)) {
            place(e, node);  // code moved the node: the body jumps there
        }
        if (refilter) {
            body->GetFixtureList()->Refilter();
        }
    }
    m_HasDynamicBody = dynamic;

    // Colliders without a body of their own, on layers some rigid body can touch, stand still in the
    // simulation. Only a dynamic body ever touches them (kinematic and static bodies pass through each
    // other), so while there is none they are left out.
    if (touchable != 0 && dynamic) {
        for (Tracked& tracked : m_TrackedColliders) {
            BoxCollider* collider = tracked.collider.get();
            if (collider == nullptr || tracked.hasRigidbody || !collider->node()->activeInHierarchy()) {
                continue;
            }
            const Node& node = *collider->node();
            const unsigned category = LayerBit(node.layer());
            if (!collider->enabled() || (category & touchable) == 0) {
                continue;
            }
            if (tracked.entry == nullptr) {
                tracked.entry = &entryFor(*collider, b2_staticBody, node);
            }
            Entry& e = *tracked.entry;
            e.seen = true;
            e.collider = collider;
            e.category = category;
            e.mask = ~0u;
            e.kinematicPlace = true;
            fitShape(e, node, collider, 0.0f, 0.6f, 0.0f);
            if (node.transformVersion() != e.syncedVersion) {
                place(e, node);
            }
        }
    }

    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        Entry& e = *it->second;
        if (e.seen) {
            ++it;
            continue;
        }
        if (Rigidbody* rb = e.rigidbody.get()) {
            // Disabled or deactivated, not destroyed: keep its motion for when it comes back.
            rb->m_Velocity = rb->velocity();
            rb->m_AngularVelocity = rb->angularVelocity();
            rb->m_Body = nullptr;
        }
        m_World->DestroyBody(e.body);
        for (std::vector<Tracked>* list : {&m_TrackedBodies, &m_TrackedColliders}) {
            for (Tracked& t : *list) {
                if (t.entry == &e) {
                    t.entry = nullptr;
                }
            }
        }
        it = m_Entries.erase(it);
    }
}

}  // namespace platform

#if defined(__linux__)
// Box2D times the phases of every step for its profile, which nothing here reads, and on Linux its timer
// reads the clock about a dozen times a step. The library calls that timer through the dynamic linker,
// which binds a name to the program's own definition first: these stand in for it, so that a step reads
// no clock. (Where Box2D is built into the program, these are the only definitions the link sees; its
// own timer file is never pulled in, as nothing else in it is needed.)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
