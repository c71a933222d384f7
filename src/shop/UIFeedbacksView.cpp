/*
 * Spawns feedback over the interface by cloning templates under one container. A reward is placed,
 * given its target and flown by FlySequence, which also destroys it on arrival; a floating text is
 * placed by FloatText and then animates and destroys itself. Both refusal calls end in FloatText
 * with the text held inside the container's width. Without a container or a usable template no
 * clone appears, and the call that wanted it skips its sound, flight or text.
 */
#include "shop/UIFeedbacksView.h"

#include <algorithm>

#include "effects/ShakeUI.h"
#include "effects/SoundManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "shop/CurrencyLine.h"
#include "shop/CurrencyManager.h"
#include "shop/TextUIFeedback.h"

namespace game {

RR_REGISTER_COMPONENT(UIFeedbacksView);

void UIFeedbacksView::Fields(platform::FieldVisitor& f) {
    View<UIFeedbacksView>::Fields(f);
    f("m_ContainerTr", m_ContainerTr);
    f.Required<CurrencyLine>("m_CurrencyLinePrefab", m_CurrencyLinePrefab, "the flying reward template");
    f.Required<TextUIFeedback>("m_TextFeedbackPrefab", m_TextFeedbackPrefab, "the floating text template");
    f("m_CurrencyDuration", m_CurrencyDuration);
    f("m_CurrencyCurve", m_CurrencyCurve);
    f("m_CurrencyScaleFactor", m_CurrencyScaleFactor);
    f("m_CurrencyScaleCurve", m_CurrencyScaleCurve);
}

template <class T>
T* UIFeedbacksView::CloneInContainer(const platform::Prefab* _Prefab) const {
    if (!m_ContainerTr || _Prefab == nullptr) {
        return nullptr;
    }
    // The clone exists before its component can be checked, so a template without a T is destroyed
    // again below rather than left under the container.
    platform::Node* clone = platform::Instantiate(_Prefab, node()->scene(), m_ContainerTr->node());
    T* component = clone != nullptr ? clone->GetComponent<T>() : nullptr;
    if (component == nullptr && clone != nullptr) {
        platform::Destroy(clone);
    }
    return component;
}

// The two templates are declared as required in Fields, so the container is the one reference left
// to check here.
void UIFeedbacksView::Validate(platform::ContentErrors& errors) const {
    if (!m_ContainerTr) {
        errors.Add("m_ContainerTr", "must name the layer the feedbacks are drawn in");
    }
}

void UIFeedbacksView::PlayCurrencyAnim(const platform::Sprite* _Icon, int _Count, bool _WorldPos,
                                       platform::Vec3 _FromPos, platform::Vec2 _ToUIPercent) {
    // The clone comes first: with nothing to fly, no take-off sound plays either.
    CurrencyLine* line = CloneInContainer<CurrencyLine>(m_CurrencyLinePrefab);
    if (line == nullptr) {
        return;
    }
    platform::Node* lineNode = line->node();
    line->SetIcon(_Icon);
    line->SetCount(_Count);
    platform::Vec3 from = _FromPos;
    if (_WorldPos) {
        const platform::Camera* camera = platform::Camera::MainOf(world());
        from = camera != nullptr ? camera->WorldToScreenPoint(_FromPos) : _FromPos;
        // The projection leaves a depth in z; the flight stays in the plane of the interface,
        // where the target lies too.
        from.z = 0.0f;
    }
    lineNode->SetPosition(from);
    // The container's top-right corner measures the layer: with a full-screen layer, the screen.
    const platform::Vec3 topRight = m_ContainerTr->GetWorldCorners()[2];
    // The percentages count from the screen's origin. With the corner at (1080, 1920), a target of
    // (0.5, 0.9) gives (540, 1728).
    const platform::Vec3 to{_ToUIPercent.x * topRight.x, _ToUIPercent.y * topRight.y, 0.0f};
    // Coins are the soft and in-match currencies; the rest (experience, league points) fly as gems.
    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    // The icon itself tells the currency, compared by pointer, so a copy of the coin sprite would
    // count as gems. Without a currency manager the gem sounds play.
    const bool coins =
        currencies != nullptr && (_Icon == currencies->GetCurrencyIcon(GameCurrencyType::Soft) ||
                                  _Icon == currencies->GetCurrencyIcon(GameCurrencyType::InLevel));
    PlaySound(world(), coins ? SoundEvent::CoinsFly : SoundEvent::GemsFly);
    StartSequence(FlySequence(line, from, to, coins ? SoundEvent::CoinsLand : SoundEvent::GemsLand));
}

// The line is held by a Ref and looked up again on each frame, because it can be destroyed while
// the sequence waits; the flight then ends without the landing sound.
platform::Sequence UIFeedbacksView::FlySequence(platform::Ref<CurrencyLine> _Line, platform::Vec3 _From,
                                                platform::Vec3 _To, SoundEvent _Land) {
    float t = 0.0f;
    while (true) {
        CurrencyLine* line = _Line.get();
        if (line == nullptr) {
            co_return;
        }
        // Tested before the step, so the frame that reaches the target is shown once before the
        // line lands and goes.
        if (t >= 1.0f) {
            PlaySound(world(), _Land);
            platform::Destroy(line->node());
            co_return;
        }
        // At 0.8 s and a 0.016 s frame, t grows by 0.02, about 50 frames in all. A duration of
        // zero or less arrives on the first step.
        t = m_CurrencyDuration > 0.0f ? t + world().time().unscaledDelta() / m_CurrencyDuration : 1.0f;
        const float c = std::clamp(m_CurrencyCurve.Evaluate(t), 0.0f, 1.0f);
        line->node()->SetPosition(_From + (_To - _From) * c);
        const float s = std::clamp(m_CurrencyScaleCurve.Evaluate(t), 0.0f, 1.0f);
        // The curve blends the scale from 1 to the factor: with a factor of 0.5, a curve value of
        // 0.5 gives 0.75. At the default factor of 1 the size never changes.
        line->node()->SetLocalScale(platform::Vec3::One() * (1.0f + (m_CurrencyScaleFactor - 1.0f) * s));
        co_await platform::NextFrame();
    }
}

void UIFeedbacksView::PlayTextFeedback(const std::string& _Text, platform::Vec3 _FromUIPos) {
    FloatText(_Text, _FromUIPos, false);
}

void UIFeedbacksView::FloatText(const std::string& _Text, platform::Vec3 _From, bool _KeepInside) {
    TextUIFeedback* feedback = CloneInContainer<TextUIFeedback>(m_TextFeedbackPrefab);
    if (feedback == nullptr) {
        return;
    }
    platform::Node* textNode = feedback->node();
    const auto* textRect = textNode->GetComponent<platform::RectTransform>();
    if (_KeepInside && textRect != nullptr && m_ContainerTr) {
        // The text's box stays across the screen, however near its edge the control sits.
        const platform::Rect screen = m_ContainerTr->screenRect();
        const float half = textRect->screenRect().width * 0.5f;
        // std::clamp needs its low bound at or below its high one, so a text wider than the layer
        // keeps its position. In a layer from 0 to 1080, a 300 wide box keeps its x between 150
        // and 930.
        if (screen.width >= 2.0f * half) {
            _From.x = std::clamp(_From.x, screen.x + half, screen.x + screen.width - half);
        }
    }
    textNode->SetPosition(_From);
    // Play gets the corrected start, since its sequence sets the position from that value and
    // would otherwise undo the shift.
    feedback->Play(_Text, _From);
}

void UIFeedbacksView::PlayRefusal(const std::string& _Text, platform::RectTransform& _Control) {
    // From the control's top edge, so the text rises over what lies above it rather than over the
    // control's own label.
    const platform::Rect box = _Control.rect();
    FloatText(_Text, _Control.node()->TransformPoint({box.center().x, box.y + box.height, 0.0f}), true);
    // The shake does not depend on the text: a control with a ShakeUI shakes even when no text
    // could be cloned.
    if (ShakeUI* shake = ShakeUI::Of(*_Control.node())) {
        shake->Play();
    }
}

void UIFeedbacksView::PlayRefusal(platform::World& _World, const std::string& _Text,
                                  const platform::Component* _Control) {
    auto* rect = _Control != nullptr ? _Control->GetComponent<platform::RectTransform>() : nullptr;
    UIFeedbacksView* feedbacks = Instance(_World);
    if (!_Text.empty() && rect != nullptr && feedbacks != nullptr) {
        feedbacks->PlayRefusal(_Text, *rect);
    }
}

// Goes through the local rectangle because its centre need not be the node's own position.
platform::Vec3 UIFeedbacksView::GetCentre(const platform::RectTransform& _Rect) {
    const platform::Vec2 centre = _Rect.rect().center();
    return _Rect.node()->TransformPoint({centre.x, centre.y, 0.0f});
}

}  // namespace game
