/*
 * Measures how far the bullet moved since the last refresh and turns the chosen node to match. It
 * moves nothing itself, so it belongs after the moving behaviour in component order; before it,
 * the direction lags by one refresh.
 */
#include "combat/BulletBehaviour_FollowDir.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Angles.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_FollowDir);

void BulletBehaviour_FollowDir::Fields(platform::FieldVisitor& f) {
    f("m_RotationTr", m_RotationTr);
    f("m_HasLerpFactor", m_HasLerpFactor);
    f("m_LerpFactor", m_LerpFactor);
}

void BulletBehaviour_FollowDir::Play(bool, Weapon*, Truck*, Truck*) {
    m_TargetTr = m_RotationTr ? m_RotationTr.get() : node();
    m_LastPos = node()->localPosition();
}

void BulletBehaviour_FollowDir::End() {}

void BulletBehaviour_FollowDir::Refresh(float) {
    const platform::Vec3 p = node()->localPosition();
    // Depth is dropped so that the turn stays within the x-y plane.
    const platform::Vec3 d{p.x - m_LastPos.x, p.y - m_LastPos.y, 0.0f};
    const float a = platform::SignedAngle({0.0f, 1.0f, 0.0f}, d, {0.0f, 0.0f, 1.0f});
    const platform::Quat r = platform::Quat::AngleAxis(a, {0.0f, 0.0f, 1.0f});
    if (platform::Node* target = m_TargetTr.get()) {
        if (m_HasLerpFactor) {
            // At the default factor of 10, a frame of 0.02 s blends by 0.2; the clamp makes frames
            // of 0.1 s or more turn fully instead of overshooting.
            const float t = std::clamp(m_LerpFactor * world().time().delta(), 0.0f, 1.0f);
            target->SetRotation(platform::Quat::Lerp(target->rotation(), r, t));
        } else {
            target->SetRotation(r);
        }
    }
    m_LastPos = p;
}

}  // namespace game
