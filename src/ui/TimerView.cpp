/*
 * Turns the match's round events into HUD changes and plays the message banner as nested
 * coroutines. Awake subscribes the handlers, which write the clock's text and colour, switch the
 * boost node or call PlayMessage. PlayMessage starts MessageSequence, which opens the banner,
 * waits while its content slides in, rests and slides out, then closes it. The frame loops share
 * Advance for their clock and Profile for their easing. The tick handler and SetTimer share
 * m_TickedSeconds, which decides whether a tick has to write the text.
 */
#include "ui/TimerView.h"

#include <algorithm>

#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TimerText.h"

namespace game {

RR_REGISTER_COMPONENT(TimerView);

namespace {

// The banner is closed to a hairline rather than to nothing.
constexpr float kClosedScaleY = 0.01f;

void EnableNode(const platform::Ref<platform::Node>& _Node, bool _Enable) {
    if (platform::Node* node = _Node.get()) {
        node->SetActive(_Enable);
    }
}

// Switches the whole scene object that carries the rect, so everything beneath it goes with it.
void EnableRect(const platform::Ref<platform::RectTransform>& _Rect, bool _Enable) {
    if (platform::RectTransform* rect = _Rect.get()) {
        rect->node()->SetActive(_Enable);
    }
}

// Advances a normalised clock by this frame's real time; a length of zero ends it at once.
float Advance(platform::World& _World, float _T, float _Duration) {
    // The result is not capped: 0.9 plus a step of 0.2 gives 1.1, which ends the loops that test t
    // < 1.
    return _Duration > 0.0f ? _T + _World.time().unscaledDelta() / _Duration : 1.0f;
}

// Clamps the curve's output, not its input, so a curve that overshoots cannot push the scale or
// the slide past its end values.
float Profile(const platform::Curve& _Curve, float _T) {
    return std::clamp(_Curve.Evaluate(_T), 0.0f, 1.0f);
}

}  // namespace

void TimerView::Fields(platform::FieldVisitor& f) {
    View<TimerView>::Fields(f);
    f("m_TimerText", m_TimerText);
    f("m_BoostContainer", m_BoostContainer);
    f("m_MessageText", m_MessageText);
    f("m_FeverTimeContainer", m_FeverTimeContainer);
    f("m_TimeUpContainer", m_TimeUpContainer);
    f("m_MessageContainer", m_MessageContainer);
    f("m_MessageScaleDuration", m_MessageScaleDuration);
    f("m_MessageScaleCurve", m_MessageScaleCurve);
    f("m_MessageInnerContainer", m_MessageInnerContainer);
    f("m_MessageInnerPosOffset", m_MessageInnerPosOffset);
    f("m_MessageInnerPosDuration", m_MessageInnerPosDuration);
    f("m_MessageInnerPosCurve", m_MessageInnerPosCurve);
    f("m_MessageInnerStayDuration", m_MessageInnerStayDuration);
}

void TimerView::Awake() {
    View<TimerView>::Awake();
    // The base has just switched this object off, but the banner and the boost marker have
    // switches of their own. Without this, the first Show would bring up whatever the scene left
    // active.
    HideMessageAndBoost();
    if (Match* match = Match::Instance(world())) {
        // The handlers capture this, so the subscriptions must not outlive the view and are held
        // as its members. The int that some events pass is ignored.
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { OnRoundSetupStarted(); });
        m_RoundFightStartedSubscription = match->onRoundFightStarted.Subscribe([this](int) { Show(); });
        m_ClockTickedSubscription = match->onRoundClockTicked.Subscribe([this] { OnRoundClockTicked(); });
        m_ExtraTimeStartedSubscription =
            match->onExtraTimeStarted.Subscribe([this](int) { OnExtraTimeStarted(); });
        m_TimeOutSubscription =
            match->onRoundTimeOut.Subscribe([this](int) { PlayMessage(MessageType::TIME_UP); });
    }
}

void TimerView::OnRoundClockTicked() {
    if (const Match* match = Match::Instance(world())) {
        // The clock ticks every frame, its text once a second: it is written only then.
        const float remTime = match->GetRemTime();
        // With 42 already written, ticks that still give 42 change nothing; the first that gives
        // 41 writes the text.
        const long long whole = TimerText::WholeSeconds(remTime);
        if (whole != m_TickedSeconds) {
            // SetTimer resets m_TickedSeconds to -1, so the new second is stored after the call.
            // In the other order every tick would write the text again.
            SetTimer(TimerText::Format(remTime));
            m_TickedSeconds = whole;
        }
    }
}

// The colour and the boost marker stay until OnRoundSetupStarted resets them; the banner closes by
// itself.
void TimerView::OnExtraTimeStarted() {
    SetTimerColor(platform::Color{1.0f, 0.0f, 0.0f, 1.0f});
    EnableBoostContainer(true);
    PlayMessage(MessageType::FEVER_TIME);
}

void TimerView::OnRoundSetupStarted() {
    EnableBoostContainer(false);
    SetTimerColor(platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // When the view is already visible, Show starts no new fade and only raises onShow, so calling
    // it again at the fight start is harmless.
    Show();
}

void TimerView::OnDisable() {
    // Switching the object off ends its running sequences, so MessageSequence may not reach the
    // line that hides the banner. Hiding it here keeps a half-played banner from returning with
    // the next Show.
    HideMessageAndBoost();
}

void TimerView::HideMessageAndBoost() {
    EnableNode(m_BoostContainer, false);
    EnableRect(m_MessageContainer, false);
    EnableRect(m_MessageInnerContainer, false);
}

void TimerView::SetTimer(const std::string& _TimerStr) {
    m_TickedSeconds = -1;  // the next tick writes its own text again
    if (platform::Text* text = m_TimerText.get()) {
        text->SetText(_TimerStr);
    }
}

void TimerView::SetTimerColor(platform::Color _Color) {
    if (platform::Text* text = m_TimerText.get()) {
        text->SetColor(_Color);
    }
}

void TimerView::EnableBoostContainer(bool _Enable) {
    EnableNode(m_BoostContainer, _Enable);
}

void TimerView::PlayMessage(MessageType _MessageType) {
    // Both containers go off first, or the one left on by an earlier message would show beside the
    // new one.
    EnableNode(m_FeverTimeContainer, false);
    EnableNode(m_TimeUpContainer, false);
    const bool timeUp = _MessageType == MessageType::TIME_UP;
    if (platform::Text* text = m_MessageText.get()) {
        text->SetText(timeUp ? "TIME'S UP!" : "FEVER TIME");
    }
    EnableNode(timeUp ? m_TimeUpContainer : m_FeverTimeContainer, true);
    StartSequence(MessageSequence());
}

void TimerView::SetMessageScaleY(float _ScaleY) {
    // Only the height changes; depth stays 1 so the banner's transform remains invertible.
    if (platform::RectTransform* rect = m_MessageContainer.get()) {
        rect->node()->SetLocalScale({1.0f, _ScaleY, 1.0f});
    }
}

platform::Sequence TimerView::MessageSequence() {
    // Set before the container is switched on, so the banner does not appear at the height it was
    // last given.
    SetMessageScaleY(kClosedScaleY);
    EnableRect(m_MessageContainer, true);
    // Each wait lasts until the nested sequence ends: the content slides only in a fully open
    // banner, and the banner closes only after the content has left.
    co_await ScaleMessage(true);
    co_await MessageInnerSequence();
    co_await ScaleMessage(false);
    EnableRect(m_MessageContainer, false);
}

platform::Sequence TimerView::ScaleMessage(bool _Open) {
    float t = 0.0f;
    while (t < 1.0f) {
        t = Advance(world(), t, m_MessageScaleDuration);
        // Maps the profile onto the 0.99 between the hairline and full height. A profile of 0.2
        // gives 0.198, so an opening banner stands at 0.208 and a closing one at 0.802.
        const float amount = (1.0f - kClosedScaleY) * Profile(m_MessageScaleCurve, t);
        SetMessageScaleY(_Open ? kClosedScaleY + amount : 1.0f - amount);
        co_await platform::NextFrame();
    }
    // Lands on the exact end value, whatever the curve returns at or past t = 1.
    SetMessageScaleY(_Open ? 1.0f : kClosedScaleY);
}

// With the default values the content enters from x = -1080, rests at 0 for one second and leaves
// towards 1080, about 1.6 seconds in all.
platform::Sequence TimerView::MessageInnerSequence() {
    EnableRect(m_MessageInnerContainer, true);
    co_await SlideInner({-m_MessageInnerPosOffset, 0.0f}, {0.0f, 0.0f});
    co_await platform::RealSeconds(m_MessageInnerStayDuration);
    co_await SlideInner({0.0f, 0.0f}, {m_MessageInnerPosOffset, 0.0f});
    EnableRect(m_MessageInnerContainer, false);
}

platform::Sequence TimerView::SlideInner(platform::Vec2 _From, platform::Vec2 _To) {
    // Looks the reference up at each step instead of keeping a raw pointer across the frame waits.
    auto place = [this](platform::Vec2 _Pos) {
        if (platform::RectTransform* rect = m_MessageInnerContainer.get()) {
            rect->SetAnchoredPosition(_Pos);
        }
    };
    // Places the content before the first wait, since the previous message left it at the far end
    // of its slide.
    place(_From);
    float t = 0.0f;
    while (t < 1.0f) {
        t = Advance(world(), t, m_MessageInnerPosDuration);
        const float c = Profile(m_MessageInnerPosCurve, t);
        // Plain linear interpolation, with the easing already in c: from -1080 to 0 with c = 0.25,
        // x is -810.
        place({_From.x + (_To.x - _From.x) * c, _From.y + (_To.y - _From.y) * c});
        co_await platform::NextFrame();
    }
    place(_To);
}

}  // namespace game
