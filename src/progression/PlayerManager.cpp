#include "progression/PlayerManager.h"

#include <limits>
#include <string>

#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/render/NameGlyphs.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/InputField.h"
#include "shop/CurrencyManager.h"
#include "shop/UIFeedbacksView.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PlayerHeaderView.h"
#include "ui/PreparationView.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerManager);

void PlayerManager::Fields(platform::FieldVisitor& f) {
    f("m_BaseLevelGoal", m_BaseLevelGoal);
    f("m_LevelGoalInc", m_LevelGoalInc);
}

void PlayerManager::Validate(platform::ContentErrors& errors) const {
    // A positive base with an increment of 0 or more keeps the goals positive from level 0
    // upwards. An increment of 0 is allowed and gives every level the same goal.
    if (m_BaseLevelGoal <= 0) {
        errors.Add("m_BaseLevelGoal", "must be positive, got " + std::to_string(m_BaseLevelGoal));
    }
    if (m_LevelGoalInc < 0) {
        errors.Add("m_LevelGoalInc", "must not be negative, got " + std::to_string(m_LevelGoalInc));
    }
}

// With a base of 100 and an increment of 50, level 0 needs 100 and level 3 needs 100 + 3 * 50 =
// 250. The sum is done in long long so that the comparison sees the true value before it is
// narrowed.
int PlayerManager::GetLevelGoal(int _Level) const {
    // Goals stop at the largest int rather than wrap into a goal that is never positive.
    const long long goal = static_cast<long long>(m_BaseLevelGoal) +
                           static_cast<long long>(_Level) * static_cast<long long>(m_LevelGoalInc);
    return goal > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(goal);
}

void PlayerManager::Awake() {
    SaveManager* save = SaveManager::Instance(world());
    if (save != nullptr) {
        const std::optional<std::string> pseudo = save->GetPlayerPseudo();
        if (!pseudo.has_value()) {
            save->SetPlayerPseudo("Player_" + std::to_string(world().random().Range(1000, 10000)));
            save->ForceSave();
        } else if (*pseudo != save->GetString(SaveManager::c_PlayerPseudoKey, "")) {
            // A stored name the game cannot show is replaced by what it can show of it.
            save->SetPlayerPseudo(*pseudo);
            save->ForceSave();
        }
    }

    m_CurrentLevel = save != nullptr ? save->GetPlayerLevel() : 0;
    m_LevelGoal = GetLevelGoal(m_CurrentLevel);
    RefreshHeader();

    if (const PreparationView* menu = PreparationView::Instance(world())) {
        m_PanelCombat = menu->GetCombatPanel();
    }
    if (PanelUI_Combat* panel = CombatPanel(); panel != nullptr && save != nullptr) {
        panel->SetPseudo(save->GetPlayerPseudo().value_or(""));
    }

    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        m_CurrencySubscription = currencies->onCurrencyChanged.Subscribe(
            [this](GameCurrencyType _Type) { OnCurrencyChanged(_Type); });
    }
    if (Match* match = Match::Instance(world())) {
        m_GameFinishedSubscription =
            match->onGameFinished.Subscribe([this](bool _HasPlayerWon) { OnGameFinished(_HasPlayerWon); });
    }
}

void PlayerManager::OnGameFinished(bool _IsWon) {
    SaveManager* save = SaveManager::Instance(world());
    if (save == nullptr) {
        return;
    }
    // The finished match is on disk at once: the end screen may be the last thing the player sees.
    // The counts stop at the largest int rather than wrap.
    const auto plusOne = [](int count) {
        return count < std::numeric_limits<int>::max() ? count + 1 : count;
    };
    save->SetRunCount(plusOne(save->GetRunCount()));
    if (_IsWon) {
        save->SetWinCount(plusOne(save->GetWinCount()));
    }
    save->ForceSave();
}

// Null when Awake found no preparation view, so callers have to check it.
PanelUI_Combat* PlayerManager::CombatPanel() const {
    return m_PanelCombat.get();
}

void PlayerManager::OnCurrencyChanged(GameCurrencyType _CurrencyType) {
    // The spending below raises this event again: those nested changes start no further pass, so
    // every level is paid with the goal of the level being left.
    if (_CurrencyType != GameCurrencyType::XP || m_IsLevelingUp) {
        return;
    }
    CurrencyManager* currencies = CurrencyManager::Instance(world());
    SaveManager* save = SaveManager::Instance(world());
    if (currencies == nullptr) {
        return;
    }
    int xp = currencies->GetCurrency(GameCurrencyType::XP);
    // Levels stop at the highest a save may hold.
    if (xp >= m_LevelGoal && m_LevelGoal > 0 && m_CurrentLevel < SaveManager::c_MaxLevel) {
        m_IsLevelingUp = true;
        do {
            currencies->SpendCurrency(GameCurrencyType::XP, m_LevelGoal);
            xp = currencies->GetCurrency(GameCurrencyType::XP);
            m_CurrentLevel += 1;
            if (save != nullptr) {
                save->SetPlayerLevel(m_CurrentLevel);
            }
            m_LevelGoal = GetLevelGoal(m_CurrentLevel);
        } while (xp >= m_LevelGoal && m_CurrentLevel < SaveManager::c_MaxLevel);
        m_IsLevelingUp = false;
        if (save != nullptr) {
            save->ForceSave();
        }
    }
    RefreshHeader();
}

void PlayerManager::RefreshHeader() const {
    PlayerHeaderView* header = PlayerHeaderView::Instance(world());
    if (header == nullptr) {
        return;
    }
    const SaveManager* save = SaveManager::Instance(world());
    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    const int level = save != nullptr ? save->GetPlayerLevel() : m_CurrentLevel;
    const int xp = currencies != nullptr ? currencies->GetCurrency(GameCurrencyType::XP) : 0;
    header->ShowLevel(level, xp, m_LevelGoal);
}

void PlayerManager::OnPseudoEdited(std::string_view _Pseudo) {
    SaveManager* save = SaveManager::Instance(world());
    PanelUI_Combat* panel = CombatPanel();
    // Typed text is held to the field's limit and loses its control characters, as the field does.
    const int limit = panel != nullptr ? panel->GetCharacterLimit() : 0;
    const std::string pseudo = platform::InputField::Clean(_Pseudo, limit);
    // A name the game cannot show is refused as the field's own answer, and the stored one comes back.
    const bool shown = platform::NameGlyphs::CanShowAll(pseudo);
    if (pseudo.empty() || !shown) {
        if (panel != nullptr && save != nullptr) {
            panel->SetPseudo(save->GetPlayerPseudo().value_or(""));
        }
        if (!shown) {
            UIFeedbacksView::PlayRefusal(world(), c_UnshownPseudoRefusal,
                                         panel != nullptr ? panel->GetPseudoField() : nullptr);
        }
        return;
    }
    if (save != nullptr) {
        save->SetPlayerPseudo(pseudo);
    }
    onPseudoChanged.Raise();
}

}  // namespace game
