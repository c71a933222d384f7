/*
 * Drives the end-of-match screen from two events: the league paying a reward and the match
 * finishing. A payment clones a line at zero scale and queues it in m_LinesToPop; Update drains
 * the queue and starts a pop-in for each line. The finish handler picks the art, shows the screen
 * and, if the league system is running, asks the LeagueManager for the rank scrolling. Payments
 * may come before the screen shows, since RegisterReward only needs the nodes to exist.
 */
#include "ui/EndView.h"

#include <algorithm>

#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/ClassRegistry.h"
#include "progression/LeagueData.h"
#include "progression/LeagueManager.h"
#include "shop/CurrencyLine.h"
#include "shop/CurrencyManager.h"
#include "ui/ChestOpeningView.h"

namespace game {

RR_REGISTER_COMPONENT(EndView);

void EndView::Fields(platform::FieldVisitor& f) {
    View<EndView>::Fields(f);
    f("m_WinContainer", m_WinContainer);
    f("m_FailContainer", m_FailContainer);
    f("m_ContinueText", m_ContinueText);
    f("m_RewardContainer", m_RewardContainer);
    f("m_RewardPrefab", m_RewardPrefab);
    f("m_RankContainer", m_RankContainer);
    f("m_RankScrollingDuration", m_RankScrollingDuration);
    f("m_RankScrollingCurve", m_RankScrollingCurve);
    f("m_RankScolling", m_RankScolling);
    f("m_RewardPopDelay", m_RewardPopDelay);
    f("m_RewardPopDuration", m_RewardPopDuration);
    f("m_RewardPopCurve", m_RewardPopCurve);
    f("m_LossColor", m_LossColor);
}

void EndView::Awake() {
    View<EndView>::Awake();
    if (Match* match = Match::Instance(world())) {
        m_GameFinishedSubscription =
            match->onGameFinished.Subscribe([this](bool _HasPlayerWon) { OnGameFinished(_HasPlayerWon); });
    }
    if (LeagueManager* leagues = LeagueManager::Instance(world())) {
        m_RewardSubscription = leagues->onMatchRewardPaid.Subscribe(
            [this](GameCurrencyType _Type, int _Amount) { RegisterReward(_Type, _Amount); });
    }
}

void EndView::OnGameFinished(bool _IsWon) {
    // The chest comes up with the end screen, shown first: the screen shown last would take the taps
    // meant for the chest's buttons.
    if (ChestOpeningView* chest = ChestOpeningView::Instance(world())) {
        chest->Init(_IsWon);
        chest->Show();
    }
    // The art is chosen before the screen shows, so that it does not come up with the containers
    // in their previous state.
    Init(_IsWon);
    Show();
    const LeagueManager* leagues = LeagueManager::Instance(world());
    // All three conditions must hold before the league is asked to scroll; if one fails, the rank
    // area is switched off.
    const bool ranked =
        leagues != nullptr && leagues->GetCurrentLeague() != nullptr && leagues->IsSystemEnabled();
    EnableRankContainer(ranked);
    if (ranked) {
        leagues->PlayEndRankScrolling(leagues->GetScoreBeforeMatch(), leagues->GetScoreAfterMatch());
    }
}

void EndView::Init(bool _IsWon) {
    if (platform::Node* win = m_WinContainer.get()) {
        win->SetActive(_IsWon);
    }
    if (platform::Node* fail = m_FailContainer.get()) {
        fail->SetActive(!_IsWon);
    }
}

void EndView::RegisterReward(GameCurrencyType _Type, int _Amount) {
    // Without a reward container the line goes under the screen's own node, and the index taken in
    // Update then counts the screen's other children too.
    platform::Node* parent = m_RewardContainer ? m_RewardContainer->node() : node();
    platform::Node* line = platform::Instantiate(m_RewardPrefab, node()->scene(), parent);
    CurrencyLine* reward = line != nullptr ? line->GetComponent<CurrencyLine>() : nullptr;
    if (reward == nullptr) {
        return;
    }
    if (const CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        reward->SetIcon(currencies->GetCurrencyIcon(_Type));
    }
    reward->SetCount(_Amount);
    if (_Amount < 0) {
        reward->SetColor(m_LossColor);
    }
    // Hidden until it pops in (the screen may not be shown yet).
    line->SetLocalScale(platform::Vec3{0.0f, 0.0f, 0.0f});
    m_LinesToPop.emplace_back(line);
}

void EndView::Update() {
    for (const platform::Ref<platform::Node>& line : m_LinesToPop) {
        if (platform::Node* node = line.get()) {
            // The delay follows the line's place among its siblings, not its place in the queue.
            // With the default 0.15 s, the first three children wait 0, 0.15 and 0.30 s from this
            // frame, and a child that is not a reward line takes up a step as well.
            const std::vector<platform::Node*>& siblings = node->parent()->children();
            const auto index = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
            StartSequence(PopIn::Play(world().time(), line, m_RewardPopDelay * static_cast<float>(index),
                                      m_RewardPopDuration, m_RewardPopCurve));
        }
    }
    // A line left in the queue would start another pop-in on the next frame.
    m_LinesToPop.clear();
}

void EndView::EnableRankContainer(bool _Enable) {
    if (platform::Node* rank = m_RankContainer.get()) {
        rank->SetActive(_Enable);
    }
}

void EndView::PlayRankScrolling(const std::string& _Pseudo, const LeagueData& _LeagueData, int _FromScore,
                                int _ToScore, int _FromRank, int _ToRank, bool _Play) {
    LeagueRankScrolling* board = m_RankScolling.get();
    if (board == nullptr) {
        return;
    }
    // Init takes the ranks before the scores, the reverse of this method's own parameters. All
    // four are ints, so the compiler would not notice a swap. Init also has to come before Play,
    // which scrolls between the ranks stored here.
    board->Init(_Pseudo, _LeagueData.m_LeagueColor, _FromRank, _ToRank, _FromScore, _ToScore,
                _LeagueData.m_PlayerCount);
    if (_Play) {
        board->Play(m_RankScrollingDuration, m_RankScrollingCurve, [] {});
    }
}

}  // namespace game
