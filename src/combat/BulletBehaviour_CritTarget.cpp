/*
 * Adds the critical share of a hit on top of the bullet's own damage. Play works out the extra at
 * the shot, and End deals it, marked as a crit, after showing the effect.
 */
#include "combat/BulletBehaviour_CritTarget.h"

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_CritTarget);

void BulletBehaviour_CritTarget::Fields(platform::FieldVisitor& f) {
    f("m_CritDamage", m_CritDamage);
    f("m_CritFX", m_CritFX);
}

void BulletBehaviour_CritTarget::Validate(platform::ContentErrors& errors) const {
    // Below 1 the extra computed in Play would be negative.
    if (m_CritDamage < 1.0f) {
        errors.Add("m_CritDamage", "a critical hit multiplies the damage by at least 1");
    }
}

void BulletBehaviour_CritTarget::Play(bool, Weapon* _Weapon, Truck*, Truck* _Target) {
    m_Target = _Target;
    // Only the part above the base hit: 50 damage at 2.0 adds 50, at 1.0 nothing.
    m_Damage = _Weapon->GetDamage() * (m_CritDamage - 1.0f);
}

void BulletBehaviour_CritTarget::End() {
    Truck* target = m_Target.get();
    if (target == nullptr) {
        return;
    }
    if (m_CritFX != nullptr) {
        // Parented to the target, but placed where the bullet is.
        if (platform::Node* fx = platform::Instantiate(m_CritFX, node()->scene(), target->node())) {
            fx->SetPosition(node()->position());
            fx->SetRotation(platform::Quat::Identity());
        }
    }
    target->TakeDamage(m_Damage, DamageKind::Crit);
}

void BulletBehaviour_CritTarget::Refresh(float) {}

}  // namespace game
