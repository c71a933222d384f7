/*
 * Sets the scale once, when fired; Refresh leaves it alone, so another behaviour that later calls
 * SetScale on the same bullet would replace it. With 1 and 0.6, a player's shot gets 0.6.
 */
#include "combat/BulletBehaviour_FixedScale.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_FixedScale);

void BulletBehaviour_FixedScale::Fields(platform::FieldVisitor& f) {
    f("m_PlayerScale", m_PlayerScale);
    f("m_EnemyScale", m_EnemyScale);
}

void BulletBehaviour_FixedScale::Play(bool _IsPlayer, Weapon*, Truck*, Truck*) {
    // The size of the side it flies to.
    SetScale(SideScale(!_IsPlayer, m_PlayerScale, m_EnemyScale));
}

void BulletBehaviour_FixedScale::End() {}

void BulletBehaviour_FixedScale::Refresh(float) {}

}  // namespace game
