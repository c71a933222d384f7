/*
 * Plays a dying sideways wobble on a RectTransform, stepped once per frame by a sequence. Play
 * records the resting position only when no shake is running, and every later write either adds an
 * offset to that record or restores it. OnDisable ends an unfinished shake through the same Settle
 * that closes a finished one.
 */
#include "effects/ShakeUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace game {

RR_REGISTER_COMPONENT(ShakeUI);

void ShakeUI::Fields(platform::FieldVisitor& f) {
    f("m_Amplitude", m_Amplitude);
    f("m_Duration", m_Duration);
    f("m_Swings", m_Swings);
}

void ShakeUI::Validate(platform::ContentErrors& errors) const {
    if (m_Duration <= 0.0f) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Duration"), "must be above 0");
    }
}

ShakeUI* ShakeUI::Of(platform::Node& _Node) {
    if (auto* shake = _Node.GetComponent<ShakeUI>()) {
        return shake;
    }
    return _Node.AddComponent<ShakeUI>();
}

platform::RectTransform* ShakeUI::Rect() const {
    return GetComponent<platform::RectTransform>();
}

void ShakeUI::Play() {
    platform::RectTransform* rect = Rect();
    if (rect == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // During a shake the anchored position is already displaced, so the earlier record is kept;
    // reading it again here would make the element drift.
    if (IsPlaying()) {
        StopAllSequences();
    } else {
        m_RestPosition = rect->anchoredPosition();
    }
    StartSequence(ShakeSequence());
}

float ShakeUI::OffsetAt(float _T) const {
    const float t = std::clamp(_T, 0.0f, 1.0f);
    // The falling factor reaches 0 at t = 1. With the defaults, t = 0.25 gives 14 * 0.75 * sin(1.5
    // pi) = -10.5.
    return m_Amplitude * (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * m_Swings * t);
}

platform::Sequence ShakeUI::ShakeSequence() {
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of zero or less skips the division and finishes in one step.
        t = m_Duration > 0.0f ? t + world().time().unscaledDelta() / m_Duration : 1.0f;
        if (platform::RectTransform* rect = Rect()) {
            rect->SetAnchoredPosition(m_RestPosition + platform::Vec2{OffsetAt(t), 0.0f});
        }
        co_await platform::NextFrame();
    }
    Settle();
}

void ShakeUI::Settle() {
    if (platform::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition(m_RestPosition);
    }
}

void ShakeUI::OnDisable() {
    // Hidden mid-shake (a popup closed, the buttons hidden): it comes back at rest.
    if (IsPlaying()) {
        StopAllSequences();
        Settle();
    }
}

}  // namespace game
