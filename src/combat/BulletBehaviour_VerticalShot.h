#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// A shell that rises from the muzzle to `m_Height` above it in the first half of the flight, then falls from
// the same height onto the target's hit point; it takes the other side's size when it switches.
class BulletBehaviour_VerticalShot final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;
    bool IsGoingUp() const { return m_IsGoingUp; }

private:
    float m_Height = 8.0f;
    float m_RandomXOffset = 0.5f;
    float m_PlayerScale = 1.0f;
    float m_EnemyScale = 1.0f;

    bool m_IsPlayer = false;
    platform::Ref<Weapon> m_Weapon;
    platform::Ref<Truck> m_Target;
    bool m_IsGoingUp = true;
    platform::Vec3 m_TargetOffset{};
    platform::Vec3 m_BottomPos{};
    platform::Vec3 m_TopPos{};
};

}  // namespace game
