/*
 * Runs the player's climb through the leagues: it pays match rewards, turns league points into a
 * rank and promotes a player who reaches rank 1. Awake loads the leagues, picks the saved one and
 * subscribes to the match's end; Start then checks for promotion and fills the league panel.
 * Points won in a match therefore promote the player at the next Start, not when the match ends.
 * Methods that need the current league do nothing, or return a default, when there is none.
 */
#include "progression/LeagueManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Resources.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/RemoteConfig.h"
#include "progression/LeagueData.h"
#include "progression/PlayerManager.h"
#include "progression/PopupManager.h"
#include "progression/WeaponManager.h"
#include "shop/CurrencyManager.h"
#include "ui/EndView.h"
#include "ui/PanelUI_League.h"
#include "ui/PreparationView.h"

namespace game {

RR_REGISTER_COMPONENT(LeagueManager);

namespace {

constexpr const char* kFolder = "Leagues";

std::vector<LeagueData*> LoadSortedLeagues(platform::World& _World) {
    std::vector<LeagueData*> leagues = _World.resources().LoadAll<LeagueData>(kFolder);
    // Stable, so leagues that share an order keep the sequence LoadAll gave them. The saved league
    // is an index into this sorted list, so adding or reordering leagues shifts what a stored
    // index points to.
    std::stable_sort(leagues.begin(), leagues.end(),
                     [](const LeagueData* a, const LeagueData* b) { return a->m_Order < b->m_Order; });
    return leagues;
}

// The whole text as a decimal int, or none: spaces around it and a leading "+" or "-" are allowed, as
// configuration tools write them; anything else (a fraction, a second number, a lone sign) is not.
std::optional<int> ParseInt(std::string_view _Text) {
    constexpr std::string_view spaces = " \t\r\n\f\v";
    const size_t first = _Text.find_first_not_of(spaces);
    // Empty text or nothing but spaces.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view digits = _Text.substr(first, _Text.find_last_not_of(spaces) - first + 1);
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. What follows it
    // may not be a minus, or "+-5" would be read as -5.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The error code covers text without digits and numbers too large for an int; the pointer
    // check covers leftovers, so "1.5", which stops at the point, is refused.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string StoredPseudo(platform::World& _World) {
    const SaveManager* save = SaveManager::Instance(_World);
    return save != nullptr ? save->GetPlayerPseudo().value_or("") : "";
}

int LeaguePoints(platform::World& _World) {
    const CurrencyManager* currencies = CurrencyManager::Instance(_World);
    return currencies != nullptr ? currencies->GetCurrency(GameCurrencyType::LeaguePoint) : 0;
}

}  // namespace

void LeagueManager::Fields(platform::FieldVisitor& f) {
    f("m_FailXPPercent", m_FailXPPercent);
    f("m_RankingCurve", m_RankingCurve);
}

// Loads the leagues itself instead of reading m_Leagues, which Awake fills.
void LeagueManager::Validate(platform::ContentErrors& errors) const {
    const std::vector<LeagueData*> leagues = LoadSortedLeagues(world());
    if (leagues.empty()) {
        errors.Add("", "the resource folder \"Leagues\" must hold at least one league");
    }
    // Sorted: leagues of one order sit side by side.
    for (size_t i = 1; i < leagues.size(); ++i) {
        if (leagues[i]->m_Order == leagues[i - 1]->m_Order) {
            const platform::Resources& resources = world().resources();
            errors.Add("", "the leagues " + resources.DisplayPath(leagues[i - 1]->path() + ".json") +
                               " and " + resources.DisplayPath(leagues[i]->path() + ".json") +
                               " have the same m_Order " + std::to_string(leagues[i]->m_Order) +
                               " (one league per order)");
        }
    }
    if (m_FailXPPercent < 0.0f) {
        errors.Add("m_FailXPPercent", "must not be negative");
    }
    // A better score must never give a worse rank, and the top score must climb the board.
    constexpr int kSamples = 64;
    // Compares 64 even steps from 0 to 1, each with the one before. The small tolerance lets float
    // noise on a level stretch pass. The first fall ends the check, so a curve gets one error at
    // most.
    float previous = m_RankingCurve.Evaluate(0.0f);
    for (int i = 1; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const float value = m_RankingCurve.Evaluate(t);
        if (value < previous - 1e-4f) {
            errors.Add("m_RankingCurve", "must not decrease (it falls at " + std::to_string(t) + ")");
            return;
        }
        previous = value;
    }
    // Written as "not greater" so that a NaN from the curve is reported as well.
    if (!(m_RankingCurve.Evaluate(1.0f) > m_RankingCurve.Evaluate(0.0f))) {
        errors.Add("m_RankingCurve", "must rise from 0 to 1 (it is flat)");
    }
}

void LeagueManager::Awake() {
    m_Leagues = LoadSortedLeagues(world());
    const SaveManager* save = SaveManager::Instance(world());
    // A save edited by hand (or from a build with more leagues) points past the list: the nearest
    // league stands in (said once) and is saved in its place.
    m_CurrentLeagueIndex = save != nullptr ? save->GetCurrentLeague(static_cast<int>(m_Leagues.size())) : 0;
    if (!m_Leagues.empty()) {
        // Not checked against the list, so GetCurrentLeague must return an index below the count
        // it was given.
        m_CurrentLeague = m_Leagues[static_cast<size_t>(m_CurrentLeagueIndex)];
    } else {
        platform::Log::Error("LeagueManager: no league in the resource folder \"Leagues\"");
    }

    if (PreparationView* menu = PreparationView::Instance(world())) {
        if (!IsSystemEnabled()) {
            menu->LockLeagueButton("Coming soon");
        }
        m_LeaguePanel = menu->GetLeaguePanel();
    }
    if (PlayerManager* player = PlayerManager::Instance(world())) {
        // Both callbacks capture this, so the subscriptions are held in members and must not
        // outlive the component.
        m_PseudoSubscription = player->onPseudoChanged.Subscribe([this] { OnPseudoChanged(); });
    }
    if (Match* match = Match::Instance(world())) {
        m_GameFinishedSubscription =
            match->onGameFinished.Subscribe([this](bool _HasPlayerWon) { OnGameFinished(_HasPlayerWon); });
    }
}

// Soft currency and experience are paid whether or not the leagues are switched on; only the
// league points depend on IsSystemEnabled.
void LeagueManager::OnGameFinished(bool _IsWon) {
    const LeagueData* league = m_CurrentLeague;
    CurrencyManager* currencies = CurrencyManager::Instance(world());
    if (league == nullptr || currencies == nullptr) {
        return;
    }
    PayMatchReward(GameCurrencyType::Soft, _IsWon ? league->m_WinSCAmount : league->m_LoseSCAmount);
    // Player levels may rise here.
    PayMatchReward(GameCurrencyType::XP, _IsWon ? league->m_WinXPPointAmount : GetFailXPPointReward());

    // Both scores are set before the system check, so with the leagues off they come out equal
    // instead of keeping the values of an earlier match.
    m_ScoreBeforeMatch = currencies->GetCurrency(GameCurrencyType::LeaguePoint);
    m_ScoreAfterMatch = m_ScoreBeforeMatch;
    if (!IsSystemEnabled()) {
        return;
    }
    if (_IsWon) {
        PayMatchReward(GameCurrencyType::LeaguePoint, league->m_WinLeaguePoint);
    } else {
        // A loss takes only the points there are: the score never goes below 0.
        const int lost = std::min(league->m_FailLeaguePoint, std::max(m_ScoreBeforeMatch, 0));
        // With 3 points and a penalty of 10, lost is 3. With no points nothing is spent and no
        // event is raised.
        if (lost > 0) {
            currencies->SpendCurrency(GameCurrencyType::LeaguePoint, lost);
            // Raised directly, because PayMatchReward ignores amounts of 0 or less; listeners must
            // expect a negative amount for a loss.
            onMatchRewardPaid.Raise(GameCurrencyType::LeaguePoint, -lost);
        }
    }
    // Read back from the currency manager, so it shows what the player really holds after the
    // change.
    m_ScoreAfterMatch = currencies->GetCurrency(GameCurrencyType::LeaguePoint);
}

// The event follows the payment and is raised only with it, so listeners do not hear of a reward
// that was skipped for its amount or for want of a currency manager.
void LeagueManager::PayMatchReward(GameCurrencyType _Type, int _Amount) {
    if (_Amount <= 0) {
        return;
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        currencies->EarnCurrency(_Type, _Amount, false);
        onMatchRewardPaid.Raise(_Type, _Amount);
    }
}

std::vector<ChestShardableReward> LeagueManager::EarnChestShards(bool _IsWon) const {
    const LeagueData* league = m_CurrentLeague;
    WeaponManager* weapons = WeaponManager::Instance(world());
    if (league == nullptr || weapons == nullptr) {
        return {};
    }
    // The order is weapons rewarded, shards in all, minimum per weapon. All three are ints, so
    // swapping two would still compile.
    return weapons->EarnWeaponShards(
        _IsWon ? league->m_WinWeaponCount : league->m_LoseWeaponCount,
        _IsWon ? league->m_WinWeaponShardCount : league->m_LoseWeaponShardCount,
        _IsWon ? league->m_WinMinShardCountByWeapon : league->m_LoseMinShardCountByWeapon);
}

// Promotion comes first because it changes the current league and resets the points, and the panel
// is filled from both.
void LeagueManager::Start() {
    CheckPromotion();
    InitLeaguePanel();
}

void LeagueManager::InitLeaguePanel() const {
    PanelUI_League* panel = m_LeaguePanel.get();
    if (panel == nullptr || m_CurrentLeague == nullptr) {
        return;
    }
    const int score = LeaguePoints(world());
    panel->Init(StoredPseudo(world()), *m_CurrentLeague, score, GetRankFromScore(score));
}

void LeagueManager::OnPseudoChanged() const {
    if (PanelUI_League* panel = m_LeaguePanel.get()) {
        panel->RefreshPseudo(StoredPseudo(world()));
    }
}

int LeagueManager::GetFailXPPointReward() const {
    if (m_CurrentLeague == nullptr) {
        return 0;
    }
    // m_FailXPPercent is used as a plain factor, not divided by 100: 0.3 with a win reward of 100
    // gives 30.
    return platform::RoundHalfEven(m_FailXPPercent * static_cast<float>(m_CurrentLeague->m_WinXPPointAmount));
}

// Stays on unless the configuration clearly says otherwise: "1" is on, "0" or "2" is off, and a
// missing, empty or unreadable value counts as on. It is read anew on each call, so the answer can
// change once the configuration is ready.
bool LeagueManager::IsSystemEnabled() const {
    const platform::RemoteConfig& remote = world().remoteConfig();
    if (!remote.IsReady()) {
        return true;
    }
    const std::string value = remote.GetString(c_RemoteKey, "");
    if (value.empty()) {
        return true;
    }
    const std::optional<int> parsed = ParseInt(value);
    if (!parsed) {
        // The flag limits the warning to one, since this is asked at Awake and again after each
        // match. It is set from a const method and so has to be mutable.
        if (!m_RemoteWarned) {
            m_RemoteWarned = true;
            platform::Log::Warning(std::string("remote configuration: \"") + c_RemoteKey +
                                   "\" must be an integer, got \"" + platform::LogText::Printable(value) +
                                   "\"; the leagues stay on");
        }
        return true;
    }
    return *parsed == 1;
}

// Runs the share of the top score through the curve, then goes from the last rank at 0 to rank 1
// at 1. With 100 players, a top score of 100 and a straight curve, 50 points give 100 - 99 * 0.5 =
// 50.5, which rounds to the even rank 50. A top score of 0 or less cannot be divided by and yields
// rank 1.
int LeagueManager::GetRankFromScore(int _Score) const {
    if (m_CurrentLeague == nullptr || m_CurrentLeague->m_MaxScore <= 0) {
        return 1;
    }
    const float playerCount = static_cast<float>(m_CurrentLeague->m_PlayerCount);
    // The clamp keeps the rank on the board where the curve leaves the range 0 to 1.
    const float p = std::clamp(
        m_RankingCurve.Evaluate(static_cast<float>(_Score) / static_cast<float>(m_CurrentLeague->m_MaxScore)),
        0.0f, 1.0f);
    return platform::RoundHalfEven(playerCount + (1.0f - playerCount) * p);
}

// Climbs one league at most per call. The rank is rounded, so a score just short of the top can be
// enough: with 100 players a curve value of 0.996 gives 1.396, which is rank 1.
void LeagueManager::CheckPromotion() {
    if (m_CurrentLeague == nullptr || GetRankFromScore(LeaguePoints(world())) != 1) {
        return;
    }
    // The top of the last league is the end of the climb: the points keep growing there.
    if (m_CurrentLeagueIndex + 1 >= static_cast<int>(m_Leagues.size())) {
        return;
    }
    m_CurrentLeagueIndex += 1;
    m_CurrentLeague = m_Leagues[static_cast<size_t>(m_CurrentLeagueIndex)];
    SaveManager* save = SaveManager::Instance(world());
    if (save != nullptr) {
        save->SetCurrentLeague(m_CurrentLeagueIndex);
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        currencies->ResetCurrency(GameCurrencyType::LeaguePoint);
    }
    // Forced last, once the league and the points have both changed, so that it cannot catch the
    // new league beside the old points.
    if (save != nullptr) {
        save->ForceSave();
    }
    if (PopupManager* popups = PopupManager::Instance(world())) {
        popups->RegisterNewLeaguePopup(m_CurrentLeague->m_LeagueDisplayName, m_CurrentLeague->m_LeagueIcon);
    }
}

// Both ranks are worked out in the current league, so the scores must belong to it and not to the
// league before a promotion.
void LeagueManager::PlayEndRankScrolling(int _FromScore, int _ToScore) const {
    EndView* endView = EndView::Instance(world());
    if (endView == nullptr || m_CurrentLeague == nullptr) {
        return;
    }
    const int fromRank = GetRankFromScore(_FromScore);
    // These values serve equal scores: the view gets the top of the league as its target, with
    // play false. Any difference replaces them, a loss included: on a straight curve with 100
    // players and a top score of 100, going from 50 to 40 points passes ranks 50 and 60.
    int toRank = 1;
    int toScore = m_CurrentLeague->m_MaxScore;
    bool play = false;
    if (_FromScore != _ToScore) {
        toRank = GetRankFromScore(_ToScore);
        toScore = _ToScore;
        play = true;
    }
    endView->PlayRankScrolling(StoredPseudo(world()), *m_CurrentLeague, _FromScore, toScore, fromRank, toRank,
                               play);
}

}  // namespace game
