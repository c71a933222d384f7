/*
 * Draws the hit point and the sideways shift once, when fired, then rebuilds the whole drop from
 * the target's current centre at each refresh. No position is carried over between refreshes, so
 * the path shifts with the truck.
 */
#include "combat/BulletBehaviour_FallOnTarget.h"

#include "combat/Truck.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_FallOnTarget);

void BulletBehaviour_FallOnTarget::Fields(platform::FieldVisitor& f) {
    f("m_Height", m_Height);
    f("m_Curve", m_Curve);
    f("m_HasXOffset", m_HasXOffset);
    f("m_XOffsetRange", m_XOffsetRange);
    f("m_CanXOffsetBeNeg", m_CanXOffsetBeNeg);
}

void BulletBehaviour_FallOnTarget::Validate(platform::ContentErrors& errors) const {
    if (m_HasXOffset && m_XOffsetRange.x > m_XOffsetRange.y) {
        errors.Add("m_XOffsetRange", "the minimum (first) must not exceed the maximum");
    }
}

void BulletBehaviour_FallOnTarget::Play(bool, Weapon*, Truck*, Truck* _Target) {
    m_Target = _Target;
    m_TargetOffset = DrawHitOffset(*_Target);
    // Reset first, so without m_HasXOffset the drop is vertical.
    m_XOffset = 0.0f;
    if (m_HasXOffset) {
        platform::Random& random = world().random();
        m_XOffset = random.Range(m_XOffsetRange.x, m_XOffsetRange.y);
        if (m_CanXOffsetBeNeg && random.Range(0, 2) == 0) {
            m_XOffset = -m_XOffset;
        }
    }
    // Puts the bullet at the curve's opening point at once, before the first frame's refresh moves
    // it.
    Refresh(0.0f);
}

void BulletBehaviour_FallOnTarget::End() {}

void BulletBehaviour_FallOnTarget::Refresh(float _NormalizedTime) {
    const Truck* target = m_Target.get();
    // With the target gone the bullet stays where it is.
    if (target == nullptr) {
        return;
    }
    const float a = platform::Clamp01(m_Curve.Evaluate(_NormalizedTime));
    const platform::Vec3 end = target->GetCenter() + m_TargetOffset + platform::Vec3{0.0f, 0.0f, -0.5f};
    // With m_Height 6, an x shift of 1 and a curve value of 0.5, the bullet is 3 above and 0.5
    // beside the end.
    const platform::Vec3 start = end + platform::Vec3{m_XOffset, m_Height, 0.0f};
    node()->SetPosition(platform::Lerp(start, end, a));
}

}  // namespace game
