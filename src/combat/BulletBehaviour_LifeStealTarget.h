#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

// Heals the sender by a share of the weapon's damage on arrival, with an effect on each truck.
class BulletBehaviour_LifeStealTarget final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_LifeSteal = 0.5f;
    const platform::Prefab* m_SenderLifeStealFX = nullptr;
    const platform::Prefab* m_TargetLifeStealFX = nullptr;

    platform::Ref<Truck> m_Sender;
    platform::Ref<Truck> m_Target;
    float m_LifeStolen = 0.0f;
};

}  // namespace game
