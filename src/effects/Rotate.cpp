/*
 * Each update turns the node chosen on waking by speed times the frame's game time, so the turn
 * rate does not depend on the frame rate.
 */
#include "effects/Rotate.h"

#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(Rotate);

void Rotate::Fields(platform::FieldVisitor& f) {
    f("m_TargetTr", m_TargetTr);
    f("m_Speed", m_Speed);
}

void Rotate::Awake() {
    m_Transform = m_TargetTr ? m_TargetTr : platform::Ref<platform::Node>(node());
}

// Until Awake has filled m_Transform, the component's own node is the answer.
platform::Node* Rotate::GetTransform() const {
    return m_Transform ? m_Transform.get() : node();
}

void Rotate::Update() {
    platform::Node* target = GetTransform();
    const float angle = m_Speed * world().time().delta();
    if (target == nullptr || angle == 0.0f) {
        return;
    }
    // Normalising after every step keeps rounding errors from piling up; at 90 degrees per second
    // a 0.02 s frame adds 1.8 degrees.
    target->SetLocalRotation(
        (target->localRotation() * platform::Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f})).Normalized());
}

}  // namespace game
