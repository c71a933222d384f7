/*
 * Heals the firing truck when its bullet arrives. Play fixes both trucks and the amount at the
 * shot; End then shows the effects, plays the sound and raises the sender's life. The target loses
 * nothing here, as its damage comes from the bullet.
 */
#include "combat/BulletBehaviour_LifeStealTarget.h"

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "effects/SoundManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_LifeStealTarget);

void BulletBehaviour_LifeStealTarget::Fields(platform::FieldVisitor& f) {
    f("m_LifeSteal", m_LifeSteal);
    f("m_SenderLifeStealFX", m_SenderLifeStealFX);
    f("m_TargetLifeStealFX", m_TargetLifeStealFX);
}

void BulletBehaviour_LifeStealTarget::Validate(platform::ContentErrors& errors) const {
    if (m_LifeSteal < 0.0f) {
        errors.Add("m_LifeSteal", "must not be negative");
    }
}

void BulletBehaviour_LifeStealTarget::Play(bool, Weapon* _Weapon, Truck* _Sender, Truck* _Target) {
    m_Sender = _Sender;
    m_Target = _Target;
    // A share of the weapon's damage, not of the life the target really lost: 50 damage at 0.5
    // heals 25.
    m_LifeStolen = _Weapon->GetDamage() * m_LifeSteal;
}

void BulletBehaviour_LifeStealTarget::End() {
    Truck* sender = m_Sender.get();
    Truck* target = m_Target.get();
    if (sender != nullptr && m_SenderLifeStealFX != nullptr) {
        sender->CreateFX(m_SenderLifeStealFX);
    }
    if (target != nullptr && m_TargetLifeStealFX != nullptr) {
        target->CreateFX(m_TargetLifeStealFX);
    }
    // The heal depends on the sender alone, so it still happens when the target is gone.
    if (sender != nullptr) {
        PlaySound(sender->world(), SoundEvent::LifeSteal);
        sender->ApplyStatModifier(Constants::c_StatLife, m_LifeStolen, ModifierType::OFFSET);
    }
}

void BulletBehaviour_LifeStealTarget::Refresh(float) {}

}  // namespace game
