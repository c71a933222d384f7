/*
 * Carries a burn from the shot to the impact. Play fixes the target and the tick damage, and End
 * passes them on with the two times set in content. The flight in between changes nothing.
 */
#include "combat/BulletBehaviour_BurnTarget.h"

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_BurnTarget);

void BulletBehaviour_BurnTarget::Fields(platform::FieldVisitor& f) {
    f("m_DamagePercent", m_DamagePercent);
    f("m_TickDuration", m_TickDuration);
    f("m_Duration", m_Duration);
}

void BulletBehaviour_BurnTarget::Validate(platform::ContentErrors& errors) const {
    if (m_TickDuration <= 0.0f) {
        errors.Add("m_TickDuration", "a burn needs a positive tick interval");
    }
    if (m_Duration <= 0.0f) {
        errors.Add("m_Duration", "a burn needs a positive duration");
    }
}

void BulletBehaviour_BurnTarget::Play(bool, Weapon* _Weapon, Truck*, Truck* _Target) {
    m_Target = _Target;
    // Fixed at the shot: 50 damage at the default 0.1 gives ticks of 5.
    m_TickDamage = _Weapon->GetDamage() * m_DamagePercent;
}

void BulletBehaviour_BurnTarget::End() {
    // A target gone before arrival is not burned.
    if (Truck* target = m_Target.get()) {
        target->Burn(m_Duration, m_TickDuration, m_TickDamage);
    }
}

void BulletBehaviour_BurnTarget::Refresh(float) {}

}  // namespace game
