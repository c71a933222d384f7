/*
 * Switches a truck piece between two states: drawn as part of the truck, or flying as a separate
 * body. Awake records the parent, local pose, sorting layer and collision mask set in the editor,
 * then calls Reset to enter the first state. Play hides the drawn piece, detaches this node and
 * launches it; Reset undoes each of those steps from the recorded values. Both can be called
 * repeatedly, but Awake must have run first.
 */
#include "combat/TruckPart.h"

#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(TruckPart);

void TruckPart::Fields(platform::FieldVisitor& f) {
    f("m_Renderer", m_Renderer);
    f("m_Rigidbody", m_Rigidbody);
    f("m_Target", m_Target);
    f("m_AngleRange", m_AngleRange);
    f("m_VelocityRange", m_VelocityRange);
    f("m_AngularRange", m_AngularRange);
}

void TruckPart::Validate(platform::ContentErrors& errors) const {
    // Names are cut like any quoted value: a node may be named with a megabyte of text.
    const std::string where = platform::ShortText(node()->name()) + ":TruckPart.";
    if (!m_Renderer) {
        errors.Add(where + "m_Renderer", "must name the flying piece's sprite");
    }
    if (!m_Rigidbody) {
        errors.Add(where + "m_Rigidbody", "must name the flying piece's Rigidbody");
    }
    if (!m_Target) {
        errors.Add(where + "m_Target", "must name the piece as drawn on the truck");
    }
    // Equal bounds pass and give a fixed value, so the default range of 0 to 0 is accepted too.
    const auto checkRange = [&](const char* _Field, platform::Vec2 _Range) {
        if (_Range.x > _Range.y) {
            errors.Add(where + _Field, "the minimum (first) must not exceed the maximum");
        }
    };
    checkRange("m_AngleRange", m_AngleRange);
    checkRange("m_VelocityRange", m_VelocityRange);
    checkRange("m_AngularRange", m_AngularRange);
}

void TruckPart::Awake() {
    // The pose is stored relative to the parent, so Reset finds the right place however far the
    // truck has driven.
    m_DefaultParent = node()->parent();
    m_DefaultPos = node()->localPosition();
    m_DefaultRot = node()->localRotation();
    if (m_Renderer) {
        m_DefaultSortingIndex = m_Renderer->sortingLayerID();
    }
    if (m_Rigidbody) {
        // Adds to the constraints set in the editor and keeps the piece from drifting in depth.
        m_Rigidbody->SetConstraints(m_Rigidbody->constraints() |
                                    platform::RigidbodyConstraints::FreezePositionZ);
        // Must be read before the Reset below sets the mask to 0, or the flying piece would
        // collide with nothing.
        m_FlyingCollisionMask = m_Rigidbody->collisionMask();
    }
    Reset();
}

void TruckPart::Reset() {
    m_IsFlying = false;
    if (m_Target) {
        m_Target->SetActive(true);
    }
    if (m_Rigidbody) {
        m_Rigidbody->SetKinematic(true);
        m_Rigidbody->SetCollisionMask(0);
        m_Rigidbody->SetVelocity({});
        m_Rigidbody->SetAngularVelocity({});
    }
    if (m_Renderer) {
        m_Renderer->SetEnabled(false);
        m_Renderer->SetSortingLayerID(m_DefaultSortingIndex);
    }
    // The parent comes back before the local pose is written, because that pose is measured
    // against it.
    if (m_DefaultParent && node()->parent() != m_DefaultParent.get()) {
        node()->SetParent(m_DefaultParent.get(), false);
    }
    node()->SetLocalPosition(m_DefaultPos);
    node()->SetLocalRotation(m_DefaultRot);
}

void TruckPart::Play() {
    m_IsFlying = true;
    if (m_Target) {
        m_Target->SetActive(false);
    }
    // From here on the truck's motion no longer carries the piece along.
    node()->SetParent(nullptr, true);
    if (m_Renderer) {
        m_Renderer->SetEnabled(true);
        m_Renderer->SetSortingLayerName(c_FlyingSortingLayer);
    }
    platform::Random& random = world().random();
    // All three numbers are drawn even without a body, so later users of the shared random see the
    // same sequence either way.
    const float angle = random.Range(m_AngleRange.x, m_AngleRange.y);
    const float speed = random.Range(m_VelocityRange.x, m_VelocityRange.y);
    const float spin = random.Range(m_AngularRange.x, m_AngularRange.y);
    if (m_Rigidbody) {
        m_Rigidbody->SetKinematic(false);
        m_Rigidbody->SetCollisionMask(m_FlyingCollisionMask);
        // Turns the +X axis about Z by the angle: 0 launches along +X, a quarter turn along +Y.
        const platform::Vec3 direction =
            platform::Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f}) * platform::Vec3{1.0f, 0.0f, 0.0f};
        m_Rigidbody->SetVelocity(direction * speed);
        m_Rigidbody->SetAngularVelocity({0.0f, 0.0f, spin});
    }
    PlaySound(world(), SoundEvent::PartOff);
    if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
        vibrations->PlayLightHaptic();
    }
}

}  // namespace game
