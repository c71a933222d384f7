#pragma once

#include <string>

#include "core/SingletonMB.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/render/Rect.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class Camera;
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

// Frames the match with the orthographic camera. From the game start on it follows the fight anchor at
// the current offset, after every other update of the frame: each round setup snaps to the setup
// framing (the player's truck and its grid), each fight start eases to the fight framing (both trucks
// and the bullets between them). Before the game starts the camera keeps its place in the scene.
class MainCamera final : public SingletonMB<MainCamera> {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    bool IsPlaying() const { return m_IsPlaying; }
    platform::Vec3 GetPosOffset() const { return m_PosOffset; }
    float GetOrthoSize() const { return m_OrthoSize; }
    platform::Camera* GetCamera() const;
    // The part of the world a round setup shows on the 9:16 screen, as the content frames it (the fight
    // anchor is back at the origin then): what the player must see to buy, place and sell.
    platform::Rect GetRoundSetupView() const;
    // Whether the round setup shows the world point `_At`, and how a content line says what it shows
    // ("the round setup shows x -9.5625 to 0.5625, y -4.8 to 13.2").
    bool RoundSetupShows(platform::Vec2 _At) const;
    std::string DescribeRoundSetupView() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroySpecific() override;

private:
    void OnRoundSetupStarted();
    void OnRoundFightStarted();

    // Editor-set.
    platform::Ref<platform::Camera> m_Camera;
    float m_TransitionDuration = 1.0f;
    platform::Curve m_TransitionCurve = platform::Curve::EaseInOut();
    platform::Vec3 m_RoundSetupPosOffset{};
    float m_RoundSetupOrthoSize = 5.0f;
    platform::Vec3 m_RoundFightPosOffset{};
    float m_RoundFightOrthoSize = 5.0f;

    bool m_IsPlaying = false;
    platform::Vec3 m_PosOffset{};
    float m_OrthoSize = 5.0f;
    platform::SequenceHandle m_Transition;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
};

}  // namespace game
