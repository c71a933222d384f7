#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/math/Curve.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Grows or shrinks from the size of the firing side to the size of the other side along a curve.
class BulletBehaviour_DistanceScale final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_PlayerScale = 1.0f;
    float m_EnemyScale = 1.0f;
    platform::Curve m_Curve;

    float m_FromScale = 1.0f;
    float m_ToScale = 1.0f;
};

}  // namespace game
