#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

// A critical hit: on arrival the target takes the rest of the weapon's damage times `m_CritDamage` (the
// base hit dealt the first share), with a burst on the target.
class BulletBehaviour_CritTarget final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_CritDamage = 2.0f;
    const platform::Prefab* m_CritFX = nullptr;

    float m_Damage = 0.0f;
    platform::Ref<Truck> m_Target;
};

}  // namespace game
