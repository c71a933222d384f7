#pragma once

#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/GameCurrencyType.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/PopIn.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

class LeagueData;

// The end-of-match screen: the win or fail art, one line per reward (soft currency, experience,
// league points, in the order the league pays them) and the leaderboard animation from the score before
// the match to the score after it. Shows the chest, then itself, when the match finishes, after the
// managers have paid it (they subscribe before the screens); the scene reload ends it.
class EndView final : public View<EndView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Shows the win container after a win, the fail container after a loss.
    void Init(bool _IsWon);
    // A line with the currency's icon and the amount; an amount lost (negative) is drawn in the loss colour.
    void RegisterReward(GameCurrencyType _Type, int _Amount);
    void EnableRankContainer(bool _Enable);
    // Lays the leaderboard out (ranks from 1) and, with _Play, animates it.
    void PlayRankScrolling(const std::string& _Pseudo, const LeagueData& _LeagueData, int _FromScore,
                           int _ToScore, int _FromRank, int _ToRank, bool _Play);

    platform::RectTransform* GetRewardContainer() const { return m_RewardContainer.get(); }
    LeagueRankScrolling* GetRankScrolling() const { return m_RankScolling.get(); }

protected:
    void Awake() override;
    // Pops in the reward lines registered since the last frame, one after the other.
    void Update() override;

private:
    // The chest and the result's art, then the rank area: hidden with the league system off, else the
    // leaderboard from the score before the match to the score after it.
    void OnGameFinished(bool _IsWon);

    platform::Ref<platform::Node> m_WinContainer;
    platform::Ref<platform::Node> m_FailContainer;
    platform::Ref<platform::Text> m_ContinueText;
    platform::Ref<platform::RectTransform> m_RewardContainer;
    const platform::Prefab* m_RewardPrefab = nullptr;
    platform::Ref<platform::Node> m_RankContainer;
    float m_RankScrollingDuration = 2.0f;
    platform::Curve m_RankScrollingCurve = platform::Curve::EaseInOut();
    platform::Ref<LeagueRankScrolling> m_RankScolling;
    // Reward lines pop in one after the other.
    float m_RewardPopDelay = 0.15f;
    float m_RewardPopDuration = 0.25f;
    platform::Curve m_RewardPopCurve = PopIn::Overshoot();
    // The count of what a defeat takes away (the kit's red); gains keep the line's own colour.
    platform::Color m_LossColor{1.0f, 77.0f / 255.0f, 90.0f / 255.0f, 1.0f};
    std::vector<platform::Ref<platform::Node>> m_LinesToPop;

    platform::Subscription m_GameFinishedSubscription;
    platform::Subscription m_RewardSubscription;
};

}  // namespace game
