/*
 * Declares a behaviour that acts only on arrival: the target is kept from Play to End, while
 * m_Duration is a content field.
 */
#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Stuns the target's weapon slots on arrival.
class BulletBehaviour_StunTarget final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    // Length passed to Truck::Stun; Validate reports zero or less.
    float m_Duration = 1.0f;

    platform::Ref<Truck> m_Target;
};

}  // namespace game
