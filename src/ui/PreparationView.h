#pragma once

#include <optional>
#include <string>

#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class PanelUI_Combat;
class PanelUI_League;

// The preparation menu: its tabs and panels, and the play button.
// So far the panels the managers fill: the combat panel (the player's name, the play button) and the
// league panel. The tabs come with the menu; until then a locked league tab only keeps its text.
class PreparationView : public View<PreparationView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    PanelUI_Combat* GetCombatPanel() const;
    PanelUI_League* GetLeaguePanel() const;

    // Locks the league tab: tapping it then floats the text.
    void LockLeagueButton(std::string _LockedText);
    // The league tab's lock text while it is locked.
    const std::optional<std::string>& GetLeagueLockedText() const { return m_LeagueLockedText; }

private:
    platform::Ref<PanelUI_Combat> m_CombatPanel;
    platform::Ref<PanelUI_League> m_LeaguePanel;
    std::optional<std::string> m_LeagueLockedText;
};

}  // namespace game
