/*
 * Replays the gain between the balances last remembered in the world's ShownBalances and the ones
 * stored now. Awake fixes the two ends, m_From and m_To, and queues the level announcement; Start
 * shows the old values and launches Arrive, which waits for the popups, plays the flying icons and
 * ticks the counters. m_IsPlaying is the shared stop signal: the event handlers clear it, and
 * Arrive checks it after its waits. Remember then records the balances, so the same gain is not
 * played twice.
 */
#include "ui/RewardArrival.h"

#include <algorithm>

#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/PlayerManager.h"
#include "progression/PopupManager.h"
#include "shop/CurrencyManager.h"
#include "shop/CurrencyStr.h"
#include "shop/CurrencyView.h"
#include "shop/UIFeedbacksView.h"
#include "ui/PlayerHeaderView.h"

namespace game {

RR_REGISTER_COMPONENT(RewardArrival);

void RewardArrival::Fields(platform::FieldVisitor& f) {
    Component::Fields(f);
    f("m_StartDelay", m_StartDelay);
    f("m_LandDelay", m_LandDelay);
    f("m_TickDuration", m_TickDuration);
}

ShownBalances::Values RewardArrival::Balances() const {
    ShownBalances::Values values;
    if (const CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        values.soft = currencies->GetCurrency(GameCurrencyType::Soft);
        values.xp = currencies->GetCurrency(GameCurrencyType::XP);
    }
    if (const SaveManager* save = SaveManager::Instance(world())) {
        values.level = save->GetPlayerLevel();
    }
    return values;
}

void RewardArrival::Awake() {
    // Before the first announcement is shown (as the scene starts), so the level comes first.
    m_To = Balances();
    m_From = m_To;
    // With nothing remembered yet, both ends stay equal and Start plays nothing.
    if (const auto& shown = world().Extension<ShownBalances>().Get(); shown.has_value()) {
        // Only gains are played; anything else shows as it is.
        m_From.soft = std::min(shown->soft, m_To.soft);
        // Level is compared before experience because experience restarts with each level: from
        // level 2 with 90 to level 3 with 10 is a gain although 10 is less than 90. The two are
        // taken over together, since experience means nothing without its level.
        if (shown->level < m_To.level || (shown->level == m_To.level && shown->xp < m_To.xp)) {
            m_From.level = shown->level;
            m_From.xp = shown->xp;
        }
    }
    if (m_To.level > m_From.level) {
        PopupManager* popups = PopupManager::Instance(world());
        const CurrencyManager* currencies = CurrencyManager::Instance(world());
        if (popups != nullptr) {
            popups->RegisterLevelUpPopup(
                c_LevelUpHeader, "Level " + std::to_string(m_To.level + 1),
                currencies != nullptr ? currencies->GetCurrencyIcon(GameCurrencyType::XP) : nullptr);
        }
    }
}

void RewardArrival::Start() {
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        m_CurrencySubscription = currencies->onCurrencyChanged.Subscribe([this](GameCurrencyType) {
            // During a match nothing is remembered, so its pay remains a difference for the next
            // menu to play.
            if (m_InMatch) {
                return;
            }
            if (m_IsPlaying) {
                // Cleared before the true values are shown, so that Arrive stops at its next check
                // instead of ticking over them.
                m_IsPlaying = false;
                const ShownBalances::Values now = Balances();
                Show(now.soft, now.level, now.xp);
            }
            Remember();
        });
    }
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] {
            // What the match pays is counted from here.
            if (m_IsPlaying) {
                // The unfinished arrival is dropped and its gain counted as shown.
                m_IsPlaying = false;
                Remember();
            }
            m_InMatch = true;
        });
    }
    const bool gained = m_From.soft != m_To.soft || m_From.level != m_To.level || m_From.xp != m_To.xp;
    if (!gained) {
        Remember();
        return;
    }
    m_IsPlaying = true;
    Show(m_From.soft, m_From.level, m_From.xp);
    StartSequence(Arrive());
}

void RewardArrival::Show(int _Soft, int _Level, int _XP) const {
    if (CurrencyView* view = CurrencyView::Instance(world())) {
        view->SetSC(CurrencyStr::Format(_Soft));
    }
    PlayerHeaderView* header = PlayerHeaderView::Instance(world());
    const PlayerManager* player = PlayerManager::Instance(world());
    if (header != nullptr && player != nullptr) {
        header->ShowLevel(_Level, _XP, player->GetLevelGoal(_Level));
    }
}

void RewardArrival::Remember() {
    world().Extension<ShownBalances>().Set(Balances());
}

long long RewardArrival::XPGained() const {
    const PlayerManager* player = PlayerManager::Instance(world());
    // From level 2 with 80 to level 4 with 30, with goals of 100 and 150, this is 30 - 80 + 100 +
    // 150 = 200. Without a player manager the goals are left out and the sum may be negative,
    // hence the clamp to 0.
    long long gained = static_cast<long long>(m_To.xp) - m_From.xp;
    for (int level = m_From.level; level < m_To.level && player != nullptr; ++level) {
        gained += player->GetLevelGoal(level);
    }
    return std::max(0LL, gained);
}

platform::Sequence RewardArrival::Arrive() {
    // Also ends once the arrival is cancelled, or a stopped one would keep waiting on the popups.
    co_await platform::WaitUntil([this] {
        const PopupManager* popups = PopupManager::Instance(world());
        return !m_IsPlaying || popups == nullptr || popups->GetPendingPopupCount() == 0;
    });
    co_await platform::RealSeconds(m_StartDelay);
    if (!m_IsPlaying) {
        co_return;
    }
    const long long xpGained = XPGained();
    UIFeedbacksView* feedbacks = UIFeedbacksView::Instance(world());
    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    const platform::Vec2Int screen = platform::UiSystem::Of(world()).screenSize();
    const platform::Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (feedbacks != nullptr && currencies != nullptr) {
        if (const CurrencyView* view = CurrencyView::Instance(world());
            view != nullptr && m_To.soft > m_From.soft) {
            feedbacks->PlayCurrencyAnim(currencies->GetCurrencyIcon(GameCurrencyType::Soft),
                                        m_To.soft - m_From.soft, false, centre, view->GetSCScreenPos());
        }
        const PlayerHeaderView* header = PlayerHeaderView::Instance(world());
        const platform::Text* xpText = header != nullptr ? header->GetProgressText() : nullptr;
        // The screen size must be positive because the target is given as a share of it: x 540 on
        // a width of 1080 gives 0.5.
        if (xpText != nullptr && xpGained > 0 && screen.x > 0 && screen.y > 0) {
            const platform::Vec3 at = xpText->node()->position();
            feedbacks->PlayCurrencyAnim(
                currencies->GetCurrencyIcon(GameCurrencyType::XP),
                static_cast<int>(std::min<long long>(xpGained, CurrencyManager::c_MaxAmount)), false, centre,
                {at.x / screen.x, at.y / screen.y});
        }
    }
    co_await platform::RealSeconds(m_LandDelay);
    if (!m_IsPlaying) {
        co_return;
    }
    const PlayerManager* player = PlayerManager::Instance(world());
    int shownLevel = m_From.level;
    for (float t = 0.0f; t < 1.0f;) {
        t = m_TickDuration > 0.0f ? std::min(1.0f, t + world().time().unscaledDelta() / m_TickDuration)
                                  : 1.0f;
        // The difference is taken as long long so that it cannot overflow an int.
        const int soft =
            m_From.soft + static_cast<int>((static_cast<long long>(m_To.soft) - m_From.soft) * t);
        // The bar fills to its end, then starts again from 0 of the next level's goal.
        long long xp = m_From.xp + static_cast<long long>(xpGained * t);
        int level = m_From.level;
        // With 80 at level 2, 200 gained and goals of 100 and 150, t = 0.5 gives 180, carried to
        // level 3 with 80; t = 1 gives 280, carried to level 4 with 30.
        while (level < m_To.level && player != nullptr && xp >= player->GetLevelGoal(level)) {
            xp -= player->GetLevelGoal(level);
            ++level;
        }
        Show(soft, level, static_cast<int>(xp));
        // A single frame may cross several levels; each still gets its own event, in order.
        while (shownLevel < level) {
            onLevelShown.Raise(++shownLevel);
        }
        co_await platform::NextFrame();
        // A handler may have shown the true values during the wait; going on would overwrite them.
        if (!m_IsPlaying) {
            co_return;
        }
    }
    // The ticked values pass through float and may be slightly off for large amounts, so the exact
    // balances are written last.
    Show(m_To.soft, m_To.level, m_To.xp);
    m_IsPlaying = false;
    Remember();
}

}  // namespace game
