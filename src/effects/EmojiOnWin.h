#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class CanvasGroup;
class ContentErrors;
class FieldVisitor;
class Node;
class Prefab;
}  // namespace platform

namespace game {

// The reaction when a fight ends: a happy face pops over the winner's truck and a sad one over the
// loser's, and the win or lose banner fades in over half a second of real time (a paused game still
// shows it). The faces are clones of the two templates under the two spots; the component does not take
// them away (the templates end themselves), and it hides the banner again when the next round's setup
// begins.
class EmojiOnWin final : public platform::Component {
public:
    static constexpr float c_FadeInSpeed = 2.0f;  // alpha per real second

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // What a fight collapse shows: the faces, the banner of the result and its fade.
    void OnRoundFightCollapse(bool _HasPlayerWon);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Sequence FadeIn();
    void OnRoundSetupStarted();
    void CloneUnder(const platform::Prefab* _Template, const platform::Ref<platform::Node>& _Spot);

    // Editor-set.
    const platform::Prefab* m_WinEmoji = nullptr;
    const platform::Prefab* m_LoseEmoji = nullptr;
    platform::Ref<platform::Node> m_PlayerSpot;
    platform::Ref<platform::Node> m_EnemySpot;
    platform::Ref<platform::CanvasGroup> m_CanvasGroup;
    platform::Ref<platform::Node> m_CanvasWin;
    platform::Ref<platform::Node> m_CanvasLose;

    platform::Subscription m_RoundFightCollapseSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
};

}  // namespace game
