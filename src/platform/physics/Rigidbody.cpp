/*
 * Lists the component's settings for a field visitor and serves its velocities from the Box2D body
 * while there is one, else from its own members. PhysicsWorld copies the members into a new body
 * and back again before the body goes.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/b2_body.h>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(Rigidbody);

Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldVisitor& f) {
    f("m_IsKinematic", m_IsKinematic);
    f("m_Mass", m_Mass);
    f("m_GravityScale", m_GravityScale);
    f("m_Drag", m_Drag);
    f("m_AngularDrag", m_AngularDrag);
    f("m_Friction", m_Friction);
    f("m_Bounciness", m_Bounciness);
    f("m_Constraints", m_Constraints);
    f("m_CollisionMask", m_CollisionMask);
}

Vec3 Rigidbody::velocity() const {
    if (m_Body == nullptr) {
        return m_Velocity;
    }
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Also kept in the member, so a velocity set before the body exists is applied when it is
    // created.
    m_Velocity = {velocity.x, velocity.y, 0.0f};
    if (m_Body != nullptr) {
        m_Body->SetLinearVelocity({velocity.x, velocity.y});
        // The solver skips sleeping bodies.
        m_Body->SetAwake(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (m_Body == nullptr) {
        return m_AngularVelocity;
    }
    return {0.0f, 0.0f, m_Body->GetAngularVelocity()};
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    // A body in the xy plane turns only about z, so the other two are dropped.
    m_AngularVelocity = {0.0f, 0.0f, angularVelocity.z};
    if (m_Body != nullptr) {
        m_Body->SetAngularVelocity(angularVelocity.z);
        m_Body->SetAwake(true);
    }
}

}  // namespace platform
