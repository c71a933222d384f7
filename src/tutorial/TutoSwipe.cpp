/*
 * Moves a cursor back and forth along the horizontal middle line of a container. Start measures
 * the container once and stores the two end points as anchored positions; Update then eases the
 * cursor between them and turns round at the end of each sweep. Resizing the container after Start
 * leaves the end points where they were.
 */
#include "tutorial/TutoSwipe.h"

#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace game {

RR_REGISTER_COMPONENT(TutoSwipe);

void TutoSwipe::Fields(platform::FieldVisitor& f) {
    f("m_Container", m_Container);
    f("m_Cursor", m_Cursor);
    f("m_AnimDuration", m_AnimDuration);
    f("m_AnimCurve", m_AnimCurve);
}

void TutoSwipe::Start() {
    m_Time = static_cast<float>(world().time().now());
    const platform::RectTransform* container = m_Container.get();
    if (container == nullptr) {
        return;
    }
    // The container's left and right edges at its vertical middle, as anchored positions of a cursor
    // placed in it (the container's own space less the cursor's anchor point).
    const platform::Rect r = container->rect();
    platform::Vec2 anchor = r.center();
    const platform::RectTransform* cursor = m_Cursor.get();
    if (cursor != nullptr && cursor->node()->parent() == container->node()) {
        const platform::Vec2 fraction{
            platform::Lerp(cursor->anchorMin().x, cursor->anchorMax().x, cursor->pivot().x),
            platform::Lerp(cursor->anchorMin().y, cursor->anchorMax().y, cursor->pivot().y)};
        // Example: a container rect starting at x = -200 and 400 wide, with a cursor whose anchors
        // and pivot are all 0.5, gives a fraction of 0.5 and an anchor at x = 0, so the ends
        // become -200 and 200.
        anchor = {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
    }
    const float middle = r.y + r.height * 0.5f;
    m_LeftPosition = {r.x - anchor.x, middle - anchor.y, 0.0f};
    m_RightPosition = {r.x + r.width - anchor.x, middle - anchor.y, 0.0f};
}

void TutoSwipe::Update() {
    platform::RectTransform* cursor = m_Cursor.get();
    if (cursor == nullptr) {
        return;
    }
    const float now = static_cast<float>(world().time().now());
    // A duration of zero or less gives t = 2, which avoids the division and makes the cursor
    // change direction on every update.
    const float t = m_AnimDuration > 0.0f ? (now - m_Time) / m_AnimDuration : 2.0f;
    const float a = platform::Clamp01(m_AnimCurve.Evaluate(t));
    const platform::Vec3 from = m_GoRight ? m_LeftPosition : m_RightPosition;
    const platform::Vec3 to = m_GoRight ? m_RightPosition : m_LeftPosition;
    cursor->SetAnchoredPosition((from + (to - from) * a).xy());
    if (t > 1.0f) {
        m_Time = now;
        m_GoRight = !m_GoRight;
    }
}

}  // namespace game
