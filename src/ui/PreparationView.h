#pragma once

#include <string>

#include "platform/content/EnumNames.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace game {

class PanelButtonUI;
class PanelUI_Combat;
class PanelUI_League;
class PanelUI_Upgrade;

// The preparation menu between matches: a bar of tabs (upgrade, combat, league) over their panels.
// So far what the managers use: the upgrade tab and panel, the combat panel (the player's name, the
// play button), the league tab and panel, switching panels and the event that says which panel is
// shown. The locked placeholders and the tab animation come with the menu.
class PreparationView : public View<PreparationView> {
public:
    enum class Panel { UPGRADE = 0, COMBAT = 1, LEAGUE = 2 };

    // (_SelectedPanel), raised by every panel change, even to the panel already shown.
    platform::Event<Panel> onPanelChanged;

    void Fields(platform::FieldVisitor& f) override;

    void OnUpgradeButton() { ChangePanel(Panel::UPGRADE); }
    void OnCombatButton() { ChangePanel(Panel::COMBAT); }
    void OnLeagueButton() { ChangePanel(Panel::LEAGUE); }
    Panel GetCurrentPanel() const { return m_CurrentPanel; }

    PanelButtonUI* GetUpgradeButton() const;
    PanelUI_Upgrade* GetUpgradePanel() const;
    PanelUI_Combat* GetCombatPanel() const;
    PanelButtonUI* GetLeagueButton() const;
    PanelUI_League* GetLeaguePanel() const;

    // Locks the league tab with the text floated when it is tapped.
    void LockLeagueButton(const std::string& _LockedText);

protected:
    void Start() override;

private:
    void ChangePanel(Panel _SelectedPanel);

    platform::Ref<PanelButtonUI> m_UpgradeButton;
    platform::Ref<PanelUI_Upgrade> m_UpgradePanel;
    platform::Ref<PanelUI_Combat> m_CombatPanel;
    platform::Ref<PanelButtonUI> m_LeagueButton;
    platform::Ref<PanelUI_League> m_LeaguePanel;
    Panel m_CurrentPanel = Panel::COMBAT;
};

RR_ENUM_NAMES(PreparationView::Panel, UPGRADE, COMBAT, LEAGUE)

}  // namespace game
