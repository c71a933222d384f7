#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

class b2Body;

namespace platform {

// Axes a rigid body may not move or turn along; combine with |. Motion is in the xy plane, so the
// depth position and the x and y rotations never change whatever is set.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 0;
inline constexpr int FreezePositionY = 1 << 1;
inline constexpr int FreezePositionZ = 1 << 2;
inline constexpr int FreezeRotationX = 1 << 3;
inline constexpr int FreezeRotationY = 1 << 4;
inline constexpr int FreezeRotationZ = 1 << 5;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
}  // namespace RigidbodyConstraints

// A body moved by the World's 2D physics in the xy plane of the scene. A dynamic body moves its node
// (gravity, velocity, collisions); a kinematic body follows its node and pushes dynamic ones. Its shape
// is the BoxCollider on the same node, or a small square without one. It collides with the box
// colliders (static, or on other bodies) whose layer is in its collision mask.
//
// Settings take effect at the next physics step; the body exists while the component is enabled and
// its node active in hierarchy.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    void Fields(FieldVisitor& f) override;

    bool isKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool kinematic) { m_IsKinematic = kinematic; }

    // World units per second (z is always 0).
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about each axis; only z turns anything (counter-clockwise on screen).
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);

    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    int constraints() const { return m_Constraints; }
    void SetConstraints(int constraints) { m_Constraints = constraints; }
    float mass() const { return m_Mass; }
    void SetMass(float mass) { m_Mass = mass; }
    int collisionMask() const { return m_CollisionMask; }
    void SetCollisionMask(int mask) { m_CollisionMask = mask; }
    // Damping of linear and angular speed, per second.
    float drag() const { return m_Drag; }
    void SetDrag(float drag) { m_Drag = drag; }
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag) { m_AngularDrag = drag; }
    float friction() const { return m_Friction; }
    void SetFriction(float friction) { m_Friction = friction; }
    // Restitution: 0 stops dead on impact, 1 bounces back at full speed.
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

private:
    friend class PhysicsWorld;

    bool m_IsKinematic = false;
    float m_Mass = 1.0f;
    float m_GravityScale = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_Friction = 0.4f;
    float m_Bounciness = 0.2f;
    int m_Constraints = RigidbodyConstraints::None;
    int m_CollisionMask = 0;  // layers it collides with; none by default

    // Held here while there is no body; the body's own values while there is one.
    Vec3 m_Velocity;
    Vec3 m_AngularVelocity;
    b2Body* m_Body = nullptr;  // set and cleared by the PhysicsWorld that owns it
};

}  // namespace platform
