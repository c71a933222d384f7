/*
 * Shows the first sprite when fired, then steps through the list in a loop, timed by the world
 * clock and not by the flight. An empty list or a missing renderer leaves the picture unchanged.
 */
#include "combat/BulletBehaviour_SpriteAnim.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_SpriteAnim);

void BulletBehaviour_SpriteAnim::Fields(platform::FieldVisitor& f) {
    f("m_SpriteRenderer", m_SpriteRenderer);
    f("m_FrameDuration", m_FrameDuration);
    f("m_Sprites", m_Sprites);
}

void BulletBehaviour_SpriteAnim::Validate(platform::ContentErrors& errors) const {
    if (!m_SpriteRenderer) {
        errors.Add("m_SpriteRenderer", "must name the sprite to animate");
    }
    if (m_Sprites.empty()) {
        errors.Add("m_Sprites", "needs at least one sprite");
    }
}

void BulletBehaviour_SpriteAnim::Play(bool, Weapon*, Truck*, Truck*) {
    m_LastTime = world().time().now();
    m_FrameIndex = 0;
    Show();
}

void BulletBehaviour_SpriteAnim::End() {}

void BulletBehaviour_SpriteAnim::Refresh(float) {
    const double now = world().time().now();
    if (m_Sprites.empty() || now - m_LastTime <= m_FrameDuration) {
        return;
    }
    // Restarts the wait from now instead of adding m_FrameDuration, so lost time is not caught up:
    // at 0.1 a frame, a refresh after 0.35 still moves one sprite on.
    m_LastTime = now;
    // Wraps to the start: with 3 sprites, 2 is followed by 0. The empty test above keeps the
    // divisor from being zero.
    m_FrameIndex = (m_FrameIndex + 1) % static_cast<int>(m_Sprites.size());
    Show();
}

void BulletBehaviour_SpriteAnim::Show() {
    if (platform::SpriteRenderer* renderer = m_SpriteRenderer.get();
        renderer != nullptr && !m_Sprites.empty()) {
        renderer->SetSprite(m_Sprites[static_cast<size_t>(m_FrameIndex)]);
    }
}

}  // namespace game
