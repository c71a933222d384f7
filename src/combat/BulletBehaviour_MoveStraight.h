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

// Flies from the muzzle to its hit point, both ends moving with their trucks; the offset curve lifts the path
// toward a crest `m_Offset` above the higher end (an arc when the curve rises and falls back to 0).
class BulletBehaviour_MoveStraight final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    platform::Curve m_Curve;
    bool m_HasOffset = false;
    platform::Vec2 m_OffsetRange{};
    platform::Curve m_OffsetCurve;

    platform::Ref<Truck> m_Sender;
    platform::Vec3 m_SenderOffset{};
    platform::Ref<Truck> m_Target;
    platform::Vec3 m_TargetOffset{};
    float m_Offset = 0.0f;
};

}  // namespace game
