#pragma once

#include "combat/BulletBehaviour.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

// Drops from `m_Height` above (and beside) its hit point onto it, following the target as it moves, half a
// unit nearer the camera than the target.
class BulletBehaviour_FallOnTarget final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    float m_Height = 6.0f;
    platform::Curve m_Curve;
    bool m_HasXOffset = false;
    platform::Vec2 m_XOffsetRange{};
    bool m_CanXOffsetBeNeg = false;

    platform::Ref<Truck> m_Target;
    platform::Vec3 m_TargetOffset{};
    float m_XOffset = 0.0f;
};

}  // namespace game
