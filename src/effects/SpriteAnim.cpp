/*
 * Steps a scene sprite through a list of frames, wrapping at the end. OnEnable restarts the clock
 * and the index; Update advances both once the frame duration has passed. Both ask CanAnimate
 * before calling Show, which relies on a set renderer and a non-empty list.
 */
#include "effects/SpriteAnim.h"

#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace game {

RR_REGISTER_COMPONENT(SpriteAnim);

void SpriteAnim::Fields(platform::FieldVisitor& f) {
    f("m_SpriteRenderer", m_SpriteRenderer);
    f("m_FrameDuration", m_FrameDuration);
    f("m_Sprites", m_Sprites);
}

void SpriteAnim::Validate(platform::ContentErrors& errors) const {
    if (!m_SpriteRenderer) {
        errors.Add(platform::ContentErrors::Where(*this, "m_SpriteRenderer"),
                   "must name the sprite to animate");
    }
    if (m_Sprites.empty()) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Sprites"), "needs at least one sprite");
    }
    for (size_t i = 0; i < m_Sprites.size(); ++i) {
        if (m_Sprites[i] == nullptr) {
            errors.Add(platform::ContentErrors::Where(*this, "m_Sprites[" + std::to_string(i) + "]"),
                       "names no sprite");
        }
    }
}

void SpriteAnim::OnEnable() {
    // Starting from now keeps the time spent disabled from counting towards the first change.
    m_LastTime = world().time().now();
    m_FrameIndex = 0;
    if (CanAnimate()) {
        Show();
    }
}

void SpriteAnim::Update() {
    const double now = world().time().now();
    if (now - m_LastTime <= m_FrameDuration || !CanAnimate()) {
        return;
    }
    // Taking the current time drops any excess: with a duration of 0.1 s, a 0.35 s frame moves on
    // one sprite, not three.
    m_LastTime = now;
    m_FrameIndex = (m_FrameIndex + 1) % static_cast<int>(m_Sprites.size());
    Show();
}

bool SpriteAnim::CanAnimate() {
    if (m_SpriteRenderer && !m_Sprites.empty()) {
        return true;
    }
    // Update may ask again every frame, so the flag keeps the log to one line; it is not reset on
    // enabling.
    if (!m_Reported) {
        m_Reported = true;
        world().logger().Error("SpriteAnim " + platform::ShortText(node()->name()) + ": " +
                               (m_Sprites.empty() ? "m_Sprites is empty" : "no m_SpriteRenderer") +
                               "; nothing to animate");
    }
    return false;
}

void SpriteAnim::Show() {
    m_SpriteRenderer->SetSprite(m_Sprites[static_cast<size_t>(m_FrameIndex)]);
}

}  // namespace game
