/*
 * Picks the node to spin when fired and turns it a little at each refresh. The step follows frame
 * time, not the normalised flight time, so a longer flight makes more turns at the same speed.
 */
#include "combat/BulletBehaviour_Rotate.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_Rotate);

void BulletBehaviour_Rotate::Fields(platform::FieldVisitor& f) {
    f("m_RotationTr", m_RotationTr);
    f("m_Speed", m_Speed);
}

void BulletBehaviour_Rotate::Play(bool, Weapon*, Truck*, Truck*) {
    m_TargetTr = m_RotationTr ? m_RotationTr.get() : node();
}

void BulletBehaviour_Rotate::End() {}

void BulletBehaviour_Rotate::Refresh(float) {
    if (platform::Node* target = m_TargetTr.get()) {
        // The default 360 over a frame of 0.02 s gives 7.2 degrees.
        const float degrees = m_Speed * world().time().delta();
        target->SetLocalRotation(target->localRotation() *
                                 platform::Quat::AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
    }
}

}  // namespace game
