#pragma once

#include "combat/BulletBehaviour.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Keeps the size of the side it flies to for the whole flight.
class BulletBehaviour_FixedScale final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_PlayerScale = 1.0f;
    float m_EnemyScale = 1.0f;
};

}  // namespace game
