#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Sets the target on fire on arrival; each tick deals a share of the weapon's damage.
class BulletBehaviour_BurnTarget final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;
    float GetTickDamage() const { return m_TickDamage; }

private:
    float m_DamagePercent = 0.1f;
    float m_TickDuration = 1.0f;
    float m_Duration = 3.0f;

    platform::Ref<Truck> m_Target;
    float m_TickDamage = 0.0f;
};

}  // namespace game
