#pragma once

#include <string_view>

#include "core/SingletonMB.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "shop/GameCurrencyType.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

class PanelUI_Combat;

// Turns collected experience into player levels and owns the player's name. The experience balance
// holds what was collected towards the next level: every time it reaches the goal of the current level
// the goal is spent and the level rises (several at once when there is enough). The goal grows by
// m_LevelGoalInc per level. The name is made up at first launch ("Player_" and four digits) and edited
// in the combat panel of the menu. Every finished match counts as a run, a won one as a win too.
class PlayerManager final : public SingletonMB<PlayerManager> {
public:
    using OnPseudoChanged = platform::Event<>;
    // Raised after a new name was stored.
    OnPseudoChanged onPseudoChanged;

    void Fields(platform::FieldVisitor& f) override;
    // Every goal must be positive, or a level-up would never end.
    void Validate(platform::ContentErrors& errors) const override;

    // Current level, counted from 0.
    int GetPlayerLevel() const { return m_CurrentLevel; }
    // Experience needed to leave the current level.
    int GetLevelGoal() const { return m_LevelGoal; }
    // The goal of a level: the base goal plus the increment per level.
    int GetLevelGoal(int _Level) const;

    // What the name field floats when it refuses a name the game cannot show.
    static constexpr const char* c_UnshownPseudoRefusal = "Some letters can't be shown";

    // The combat panel's name field was edited. Empty text puts the stored name back; text with
    // characters the game cannot show (platform::NameGlyphs) is refused the same way, the field floating
    // why; other text is cleaned (no control characters, held to the field's limit) and stored.
    void OnPseudoEdited(std::string_view _Pseudo);

protected:
    void Awake() override;

private:
    void OnCurrencyChanged(GameCurrencyType _CurrencyType);
    void OnGameFinished(bool _IsWon);
    void RefreshHeader() const;
    PanelUI_Combat* CombatPanel() const;

    // Editor-set.
    int m_BaseLevelGoal = 100;
    int m_LevelGoalInc = 50;

    platform::Ref<PanelUI_Combat> m_PanelCombat;
    int m_CurrentLevel = 0;
    int m_LevelGoal = 0;
    bool m_IsLevelingUp = false;

    platform::Subscription m_CurrencySubscription;
    platform::Subscription m_GameFinishedSubscription;
};

}  // namespace game
