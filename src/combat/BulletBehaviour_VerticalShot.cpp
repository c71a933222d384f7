/*
 * Flies a bullet in two halves driven by a normalized time: up from the weapon's fire position,
 * then down onto the target. Play stores both ends, draws the random offsets and sets the first
 * size; Refresh turns the time into a position and changes the size once at the switch. Play must
 * come before Refresh, which otherwise finds no weapon or target and moves nothing.
 */
#include "combat/BulletBehaviour_VerticalShot.h"

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_VerticalShot);

void BulletBehaviour_VerticalShot::Fields(platform::FieldVisitor& f) {
    f("m_Height", m_Height);
    f("m_RandomXOffset", m_RandomXOffset);
    f("m_PlayerScale", m_PlayerScale);
    f("m_EnemyScale", m_EnemyScale);
}

void BulletBehaviour_VerticalShot::Play(bool _IsPlayer, Weapon* _Weapon, Truck*, Truck* _Target) {
    m_IsPlayer = _IsPlayer;
    m_Weapon = _Weapon;
    m_Target = _Target;
    // Drawn once per shot so that the landing point doesn't jitter between refreshes. The target
    // is dereferenced here, so it must not be null.
    m_TargetOffset = DrawHitOffset(*_Target);
    m_IsGoingUp = true;
    SetScale(SideScale(_IsPlayer, m_PlayerScale, m_EnemyScale));
    m_BottomPos = {};
    const float x = world().random().Range(-m_RandomXOffset, m_RandomXOffset);
    m_TopPos = {x, m_Height, 0.0f};
}

void BulletBehaviour_VerticalShot::End() {}

void BulletBehaviour_VerticalShot::Refresh(float _NormalizedTime) {
    if (_NormalizedTime <= 0.5f) {
        if (const Weapon* weapon = m_Weapon.get()) {
            // Each half is stretched to a full 0 to 1: time 0.25 gives u = 0.5, half way up, and
            // time 0.75 gives 0.5 in the falling branch, half way down.
            const float u = platform::Clamp01(2.0f * _NormalizedTime);
            node()->SetPosition(weapon->GetFirePos() + platform::Vec3{0.0f, 0.0f, 0.5f} +
                                platform::Lerp(m_BottomPos, m_TopPos, u));
        }
        return;
    }
    // The flag makes the change of size happen on the first refresh past 0.5 and not again until
    // the next Play.
    if (m_IsGoingUp) {
        m_IsGoingUp = false;
        SetScale(SideScale(!m_IsPlayer, m_PlayerScale, m_EnemyScale));
    }
    if (const Truck* target = m_Target.get()) {
        const float u = platform::Clamp01(2.0f * (_NormalizedTime - 0.5f));
        node()->SetPosition(target->GetCenter() + platform::Vec3{0.0f, 0.0f, -0.5f} +
                            platform::Lerp(m_TopPos, m_BottomPos, u) + m_TargetOffset);
    }
}

}  // namespace game
