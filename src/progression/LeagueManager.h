#pragma once

#include <string>
#include <vector>

#include "core/SingletonMB.h"
#include "platform/math/Curve.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "progression/ChestShardableReward.h"
#include "shop/GameCurrencyType.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

class LeagueData;
class PanelUI_League;

// The climb through the leagues. League points are the player's score in the current league; the
// rank on the league's made-up leaderboard follows from the score through the ranking curve. Rank 1
// promotes the player to the next league, with a popup, when the next scene starts (the scene reloads
// after every match), and the score starts again from 0. Pays the current league's rewards when a match
// finishes (soft currency, experience, league points) and the chest's shards when it is opened. Feeds the
// menu's league panel and the end screen's rank animation. The whole league display can be switched off
// by the remote value "Leaderboard".
class LeagueManager final : public SingletonMB<LeagueManager> {
public:
    static constexpr const char* c_RemoteKey = "Leaderboard";

    // (currency, amount) for each reward of a finished match as it is paid: soft currency, experience,
    // then league points (negative for points lost). Nothing is raised for a reward of 0.
    using OnMatchRewardPaid = platform::Event<GameCurrencyType, int>;
    OnMatchRewardPaid onMatchRewardPaid;

    void Fields(platform::FieldVisitor& f) override;
    // At least one league, one league per order, a ranking curve that climbs.
    void Validate(platform::ContentErrors& errors) const override;

    // Null only when the folder "Leagues" is empty (a content error).
    const LeagueData* GetCurrentLeague() const { return m_CurrentLeague; }
    int GetCurrentLeagueIndex() const { return m_CurrentLeagueIndex; }
    // Every league, by order.
    const std::vector<LeagueData*>& GetLeagues() const { return m_Leagues; }
    // The experience paid after a loss: a share of the current league's win.
    int GetFailXPPointReward() const;
    // On unless the remote configuration is ready and "Leaderboard" holds an integer other than 1 (spaces
    // around it and a sign are allowed). A value that is not an integer is reported once and leaves the
    // system on.
    bool IsSystemEnabled() const;
    // The end screen's leaderboard, from the score before the match to the score after it. With no
    // change the board is laid out as on the league panel and does not move.
    void PlayEndRankScrolling(int _FromScore, int _ToScore) const;
    // The rank (1 = top, the league's player count = last) of a score in the current league.
    int GetRankFromScore(int _Score) const;
    // The league points before and after the last finished match (equal when none moved).
    int GetScoreBeforeMatch() const { return m_ScoreBeforeMatch; }
    int GetScoreAfterMatch() const { return m_ScoreAfterMatch; }
    // The chest of a finished match: the current league's weapon shards for the result, stored and
    // flushed by the weapon manager. Empty without a league.
    std::vector<ChestShardableReward> EarnChestShards(bool _IsWon) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void CheckPromotion();
    void InitLeaguePanel() const;
    void OnPseudoChanged() const;
    // Soft currency and experience; league points while the league system is on.
    void OnGameFinished(bool _IsWon);
    void PayMatchReward(GameCurrencyType _Type, int _Amount);

    // Editor-set.
    float m_FailXPPercent = 0.5f;
    platform::Curve m_RankingCurve = platform::Curve::Linear();

    std::vector<LeagueData*> m_Leagues;
    int m_CurrentLeagueIndex = 0;
    LeagueData* m_CurrentLeague = nullptr;
    platform::Ref<PanelUI_League> m_LeaguePanel;
    mutable bool m_RemoteWarned = false;
    int m_ScoreBeforeMatch = 0;
    int m_ScoreAfterMatch = 0;

    platform::Subscription m_PseudoSubscription;
    platform::Subscription m_GameFinishedSubscription;
};

}  // namespace game
