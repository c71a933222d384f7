#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Scales with height between the weapon and the target: `m_PlayerScale` at the lower of the two,
// `m_EnemyScale` at the higher, whoever fired.
class BulletBehaviour_HeightScale final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_PlayerScale = 1.0f;
    float m_EnemyScale = 1.0f;

    platform::Ref<Weapon> m_Weapon;
    platform::Ref<Truck> m_Target;
};

}  // namespace game
