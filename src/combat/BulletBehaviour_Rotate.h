#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
}  // namespace platform

namespace game {

// Spins the bullet (or `m_RotationTr`) about its depth axis.
class BulletBehaviour_Rotate final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    platform::Ref<platform::Node> m_RotationTr;
    float m_Speed = 360.0f;

    platform::Ref<platform::Node> m_TargetTr;
};

}  // namespace game
