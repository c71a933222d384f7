/*
 * Stores both ends as offsets from the truck centres when fired, then rebuilds the position at
 * each refresh from where the trucks are now, first along the straight line and then with the
 * lift. If either truck is gone the bullet stays where it last was.
 */
#include "combat/BulletBehaviour_MoveStraight.h"

#include <algorithm>

#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_MoveStraight);

void BulletBehaviour_MoveStraight::Fields(platform::FieldVisitor& f) {
    f("m_Curve", m_Curve);
    f("m_HasOffset", m_HasOffset);
    f("m_OffsetRange", m_OffsetRange);
    f("m_OffsetCurve", m_OffsetCurve);
}

void BulletBehaviour_MoveStraight::Validate(platform::ContentErrors& errors) const {
    if (m_HasOffset && m_OffsetRange.x > m_OffsetRange.y) {
        errors.Add("m_OffsetRange", "the minimum (first) must not exceed the maximum");
    }
}

void BulletBehaviour_MoveStraight::Play(bool, Weapon* _Weapon, Truck* _Sender, Truck* _Target) {
    m_Sender = _Sender;
    // Kept relative to the centre, so the start point moves with the sender after firing.
    m_SenderOffset = _Weapon->GetFirePos() - _Sender->GetCenter();
    m_Target = _Target;
    m_TargetOffset = DrawHitOffset(*_Target);
    node()->SetPosition(_Sender->GetCenter() + m_SenderOffset);
    if (m_HasOffset) {
        m_Offset = world().random().Range(m_OffsetRange.x, m_OffsetRange.y);
    }
}

void BulletBehaviour_MoveStraight::End() {}

void BulletBehaviour_MoveStraight::Refresh(float _NormalizedTime) {
    const Truck* sender = m_Sender.get();
    const Truck* target = m_Target.get();
    if (sender == nullptr || target == nullptr) {
        return;
    }
    const float a = platform::Clamp01(m_Curve.Evaluate(_NormalizedTime));
    const platform::Vec3 s = sender->GetCenter() + m_SenderOffset;
    const platform::Vec3 e = target->GetCenter() + m_TargetOffset;
    platform::Vec3 p = platform::Lerp(s, e, a);
    if (m_HasOffset) {
        const float lift = platform::Clamp01(m_OffsetCurve.Evaluate(_NormalizedTime));
        // With ends at heights 0 and 2, m_Offset 1 and the bullet halfway, the line gives 1 and
        // the crest is 3; a lift of 0.5 gives 2. The lift must be back at 0 at the end, or the
        // bullet arrives off its hit point in height.
        p.y = platform::Lerp(p.y, std::max(s.y, e.y) + m_Offset, lift);
    }
    node()->SetPosition(p);
}

}  // namespace game
