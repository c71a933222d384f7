/*
 * Shows one floating text: Play writes the words and starts a sequence that moves the node and
 * fades the text on each frame, then destroys the node. An instance therefore serves for one
 * showing, and a new text needs a new clone.
 */
#include "shop/TextUIFeedback.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(TextUIFeedback);

void TextUIFeedback::Fields(platform::FieldVisitor& f) {
    f("m_Text", m_Text);
    f("m_TextDuration", m_TextDuration);
    f("m_TextCurve", m_TextCurve);
    f("m_ColorCurve", m_ColorCurve);
    f("m_TextOffset", m_TextOffset);
}

void TextUIFeedback::Play(const std::string& _Text, platform::Vec3 _FromUIPos) {
    if (m_Text) {
        m_Text->SetText(_Text);
    }
    StartSequence(PlaySequence(_FromUIPos));
}

platform::Sequence TextUIFeedback::PlaySequence(platform::Vec3 _From) {
    // The text always ends in the plane of the interface, whatever depth it started at.
    const platform::Vec3 to{_From.x + m_TextOffset.x, _From.y + m_TextOffset.y, 0.0f};
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of zero or less jumps straight to the end, which still shows for one frame
        // before the node goes.
        t = m_TextDuration > 0.0f ? t + world().time().unscaledDelta() / m_TextDuration : 1.0f;
        node()->SetPosition(_From + (to - _From) * std::clamp(m_TextCurve.Evaluate(t), 0.0f, 1.0f));
        if (m_Text) {
            platform::Color color = m_Text->color();
            // The curve tells how far the text has faded: 0 is opaque, 1 invisible.
            color.a = 1.0f - std::clamp(m_ColorCurve.Evaluate(t), 0.0f, 1.0f);
            m_Text->SetColor(color);
        }
        co_await platform::NextFrame();
    }
    platform::Destroy(node());
}

}  // namespace game
