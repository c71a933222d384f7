/*
 * Picks the two end sizes when fired and blends between them at each refresh.
 */
#include "combat/BulletBehaviour_DistanceScale.h"

#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_DistanceScale);

void BulletBehaviour_DistanceScale::Fields(platform::FieldVisitor& f) {
    f("m_PlayerScale", m_PlayerScale);
    f("m_EnemyScale", m_EnemyScale);
    f("m_Curve", m_Curve);
}

void BulletBehaviour_DistanceScale::Play(bool _IsPlayer, Weapon*, Truck*, Truck*) {
    m_FromScale = SideScale(_IsPlayer, m_PlayerScale, m_EnemyScale);
    m_ToScale = SideScale(!_IsPlayer, m_PlayerScale, m_EnemyScale);
    SetScale(m_FromScale);
}

void BulletBehaviour_DistanceScale::End() {}

void BulletBehaviour_DistanceScale::Refresh(float _NormalizedTime) {
    // With 1 for the player and 0.5 for the enemy, a player's shot at a curve value of 0.5 gets
    // 0.75. The clamp keeps a curve that overshoots from passing either end size.
    SetScale(platform::Lerp(m_FromScale, m_ToScale, platform::Clamp01(m_Curve.Evaluate(_NormalizedTime))));
}

}  // namespace game
