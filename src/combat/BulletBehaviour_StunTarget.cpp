/*
 * Remembers the target when fired and stuns it once on arrival; the flight itself needs nothing
 * from this behaviour, so Refresh is empty.
 */
#include "combat/BulletBehaviour_StunTarget.h"

#include "combat/Truck.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_StunTarget);

void BulletBehaviour_StunTarget::Fields(platform::FieldVisitor& f) {
    f("m_Duration", m_Duration);
}

void BulletBehaviour_StunTarget::Validate(platform::ContentErrors& errors) const {
    if (m_Duration <= 0.0f) {
        errors.Add("m_Duration", "a stun needs a positive duration");
    }
}

void BulletBehaviour_StunTarget::Play(bool, Weapon*, Truck*, Truck* _Target) {
    m_Target = _Target;
}

void BulletBehaviour_StunTarget::End() {
    // The truck may be gone by the time the bullet lands, and then nothing is stunned.
    if (Truck* target = m_Target.get()) {
        target->Stun(m_Duration);
    }
}

void BulletBehaviour_StunTarget::Refresh(float) {}

}  // namespace game
