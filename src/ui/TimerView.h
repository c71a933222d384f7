#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Node;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The round clock of the fight HUD, the boost marker of extra time and the banner that announces
// "FEVER TIME" and "TIME'S UP!". It holds no game state: it shows itself, white and without the boost
// marker, at each round setup and shows itself again when the fight starts. Each tick of the round
// clock it writes the match's remaining time; when extra time starts it turns red, shows the boost marker
// and announces it; at the time-out it announces it.
class TimerView final : public View<TimerView> {
public:
    enum class MessageType { FEVER_TIME = 0, TIME_UP = 1 };

    void Fields(platform::FieldVisitor& f) override;

    void SetTimer(const std::string& _TimerStr);
    // White during the setup and the normal fight time, red in extra time.
    void SetTimerColor(platform::Color _Color);
    void EnableBoostContainer(bool _Enable);
    // Opens the banner with the message, slides its content through and closes it, on real time. A
    // banner already playing is not stopped.
    void PlayMessage(MessageType _MessageType);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    platform::Sequence MessageSequence();
    platform::Sequence MessageInnerSequence();
    platform::Sequence SlideInner(platform::Vec2 _From, platform::Vec2 _To);
    // Opens (0.01 -> 1) or closes (1 -> 0.01) the banner vertically.
    platform::Sequence ScaleMessage(bool _Open);
    void SetMessageScaleY(float _ScaleY);
    void HideMessageAndBoost();
    void OnRoundSetupStarted();
    void OnRoundClockTicked();
    void OnExtraTimeStarted();

    // Editor-set.
    platform::Ref<platform::Text> m_TimerText;
    long long m_TickedSeconds =
        -1;  // the whole seconds the last tick wrote, -1 when something else wrote since
    platform::Ref<platform::Node> m_BoostContainer;
    platform::Ref<platform::Text> m_MessageText;
    platform::Ref<platform::Node> m_FeverTimeContainer;
    platform::Ref<platform::Node> m_TimeUpContainer;
    platform::Ref<platform::RectTransform> m_MessageContainer;
    float m_MessageScaleDuration = 0.25f;
    platform::Curve m_MessageScaleCurve = platform::Curve::EaseInOut();
    platform::Ref<platform::RectTransform> m_MessageInnerContainer;
    float m_MessageInnerPosOffset = 1080.0f;
    float m_MessageInnerPosDuration = 0.3f;
    platform::Curve m_MessageInnerPosCurve = platform::Curve::EaseInOut();
    float m_MessageInnerStayDuration = 1.0f;

    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
    platform::Subscription m_ClockTickedSubscription;
    platform::Subscription m_ExtraTimeStartedSubscription;
    platform::Subscription m_TimeOutSubscription;
};
RR_ENUM_NAMES(TimerView::MessageType, FEVER_TIME, TIME_UP)

}  // namespace game
