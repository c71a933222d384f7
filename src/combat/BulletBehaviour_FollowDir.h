#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
}  // namespace platform

namespace game {

// Turns the bullet (or `m_RotationTr`) so that its up side points along its motion, at once or eased.
class BulletBehaviour_FollowDir final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    platform::Ref<platform::Node> m_RotationTr;
    bool m_HasLerpFactor = false;
    float m_LerpFactor = 10.0f;

    platform::Ref<platform::Node> m_TargetTr;
    platform::Vec3 m_LastPos{};
};

}  // namespace game
