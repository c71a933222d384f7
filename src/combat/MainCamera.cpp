/*
 * Keeps a camera at an offset from the fight anchor, with an orthographic size to match. Round
 * events change only the stored offset and size, at once for a setup and through a sequence for a
 * fight, and LateUpdate is the one place that applies them to the camera. The round setup view is
 * worked out from the content fields alone, so it can be asked for without a running match or a
 * camera.
 */
#include "combat/MainCamera.h"

#include "combat/FightManager.h"
#include "core/CurveSequence.h"
#include "core/Match.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/FloatText.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(MainCamera);

void MainCamera::Fields(platform::FieldVisitor& f) {
    f("m_Camera", m_Camera);
    f("m_TransitionDuration", m_TransitionDuration);
    f("m_TransitionCurve", m_TransitionCurve);
    f("m_RoundSetupPosOffset", m_RoundSetupPosOffset);
    f("m_RoundSetupOrthoSize", m_RoundSetupOrthoSize);
    f("m_RoundFightPosOffset", m_RoundFightPosOffset);
    f("m_RoundFightOrthoSize", m_RoundFightOrthoSize);
}

void MainCamera::Validate(platform::ContentErrors& errors) const {
    // The node's path as every content line gives it, its names cut short.
    const auto where = [this](std::string_view _Field) {
        return platform::ContentErrors::Where(*this, _Field);
    };
    if (!m_Camera) {
        errors.Add(where("m_Camera"), "must name the camera it drives");
    }
    if (m_RoundSetupOrthoSize <= 0.0f) {
        errors.Add(where("m_RoundSetupOrthoSize"), "must be above 0");
    }
    if (m_RoundFightOrthoSize <= 0.0f) {
        errors.Add(where("m_RoundFightOrthoSize"), "must be above 0");
    }
}

// The orthographic size is half the view's height, and the width follows from the screen's aspect.
// A size of 9 on a 9:16 screen gives a half width of 5.0625, so a centre of (-4.5, 4.2) shows x
// -9.5625 to 0.5625 and y -4.8 to 13.2.
platform::Rect MainCamera::GetRoundSetupView() const {
    const float halfHeight = m_RoundSetupOrthoSize;
    const float halfWidth = halfHeight * static_cast<float>(platform::Screen::kAspect.x) /
                            static_cast<float>(platform::Screen::kAspect.y);
    const platform::Vec2 centre = m_RoundSetupPosOffset.xy();
    return platform::Rect::FromMinMax({centre.x - halfWidth, centre.y - halfHeight},
                                      {centre.x + halfWidth, centre.y + halfHeight});
}

bool MainCamera::RoundSetupShows(platform::Vec2 _At) const {
    const platform::Rect view = GetRoundSetupView();
    // Points exactly on an edge count as shown.
    return _At.x >= view.min().x && _At.x <= view.max().x && _At.y >= view.min().y && _At.y <= view.max().y;
}

std::string MainCamera::DescribeRoundSetupView() const {
    using platform::FloatText;
    const platform::Rect view = GetRoundSetupView();
    return "the round setup shows x " + FloatText(view.min().x) + " to " + FloatText(view.max().x) + ", y " +
           FloatText(view.min().y) + " to " + FloatText(view.max().y);
}

platform::Camera* MainCamera::GetCamera() const {
    return m_Camera.get();
}

void MainCamera::Awake() {
    if (m_Camera) {
        // Starts from the scene camera's own size, so following before the first round setup does
        // not change the zoom.
        m_OrthoSize = m_Camera->orthographicSize();
    }
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { m_IsPlaying = true; });
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { OnRoundSetupStarted(); });
        m_RoundFightStartedSubscription =
            match->onRoundFightStarted.Subscribe([this](int) { OnRoundFightStarted(); });
    }
}

void MainCamera::OnDestroySpecific() {
    m_GameStartedSubscription = {};
    m_RoundSetupStartedSubscription = {};
    m_RoundFightStartedSubscription = {};
}

void MainCamera::OnRoundSetupStarted() {
    // A transition still running from the last fight would pull the framing away again.
    StopSequence(m_Transition);
    // Only the fields change here; the camera itself jumps at the next LateUpdate.
    m_PosOffset = m_RoundSetupPosOffset;
    m_OrthoSize = m_RoundSetupOrthoSize;
}

void MainCamera::OnRoundFightStarted() {
    // The start values are whatever framing is current, read before the new sequence can write to
    // them. If an earlier transition was cut short, the new one goes on from where it stopped
    // instead of jumping. Easing from size 9 to 13 passes 11 when _K is 0.5.
    const platform::Vec3 fromOffset = m_PosOffset;
    const float fromSize = m_OrthoSize;
    const platform::Vec3 toOffset = m_RoundFightPosOffset;
    const float toSize = m_RoundFightOrthoSize;
    StopSequence(m_Transition);
    m_Transition = StartSequence(CurveSequence::Play(
        world().time(), m_TransitionDuration, m_TransitionCurve,
        [this, fromOffset, fromSize, toOffset, toSize](float _K) {
            m_PosOffset = fromOffset + (toOffset - fromOffset) * _K;
            m_OrthoSize = fromSize + (toSize - fromSize) * _K;
        },
        [this, toOffset, toSize] {
            m_PosOffset = toOffset;
            m_OrthoSize = toSize;
        }));
}

void MainCamera::LateUpdate() {
    if (!m_IsPlaying || !m_Camera) {
        return;
    }
    // The anchor moves in FightManager's Update, so reading it in LateUpdate gives this frame's
    // position and the camera does not trail a frame behind. Without a fight manager the origin
    // stands in for the anchor.
    const FightManager* fightManager = FightManager::Instance(world());
    const platform::Vec3 anchor =
        fightManager != nullptr ? fightManager->node()->position() : platform::Vec3{};
    m_Camera->node()->SetPosition(anchor + m_PosOffset);
    m_Camera->SetOrthographicSize(m_OrthoSize);
}

}  // namespace game
