/*
 * Sizes the bullet from its current height between weapon and target, not from the flight time, so
 * it relies on another behaviour to move the bullet. If either end is gone the last size stays.
 */
#include "combat/BulletBehaviour_HeightScale.h"

#include <algorithm>

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_HeightScale);

void BulletBehaviour_HeightScale::Fields(platform::FieldVisitor& f) {
    f("m_PlayerScale", m_PlayerScale);
    f("m_EnemyScale", m_EnemyScale);
}

void BulletBehaviour_HeightScale::Play(bool _IsPlayer, Weapon* _Weapon, Truck*, Truck* _Target) {
    m_Weapon = _Weapon;
    m_Target = _Target;
    SetScale(SideScale(_IsPlayer, m_PlayerScale, m_EnemyScale));
}

void BulletBehaviour_HeightScale::End() {}

void BulletBehaviour_HeightScale::Refresh(float) {
    const Weapon* weapon = m_Weapon.get();
    const Truck* target = m_Target.get();
    if (weapon == nullptr || target == nullptr) {
        return;
    }
    const float yW = weapon->node()->position().y;
    const float yT = target->GetCenter().y;
    const float lo = std::min(yW, yT);
    const float hi = std::max(yW, yT);
    // Equal heights give no ratio: the bullet then keeps the size it started with.
    if (hi - lo <= 1e-6f) {
        return;
    }
    // With the ends at -2 and 2 and the bullet at 1, u is 0.75. The clamp holds the end size when
    // an arc rises above the higher end or dips below the lower one.
    const float u = platform::Clamp01((node()->position().y - lo) / (hi - lo));
    SetScale(platform::Lerp(m_PlayerScale, m_EnemyScale, u));
}

}  // namespace game
