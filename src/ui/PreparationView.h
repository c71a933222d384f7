#pragma once

#include <string>
#include <vector>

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
// Exactly one panel is shown; its tab is selected unless it is locked. Further tabs are locked
// placeholders that float "Coming soon" when tapped. The selected panel survives hiding the menu.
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
    PanelButtonUI* GetCombatButton() const;
    PanelUI_Upgrade* GetUpgradePanel() const;
    PanelUI_Combat* GetCombatPanel() const;
    PanelButtonUI* GetLeagueButton() const;
    PanelUI_League* GetLeaguePanel() const;

    // Shows or hides a whole tab.
    void EnableUpgradeButton(bool _Enable);
    void EnableLeagueButton(bool _Enable);
    // Locks a tab with the text floated when it is tapped, or unlocks it.
    void LockUpgradeButton(const std::string& _LockedText);
    void LockCombatButton(const std::string& _LockedText);
    void LockLeagueButton(const std::string& _LockedText);
    void UnlockUpgradeButton();
    void UnlockCombatButton();
    void UnlockLeagueButton();
    // A tab's notification badge.
    void EnableUpgradeNotif(bool _Enable);
    void EnableLeagueNotif(bool _Enable);

protected:
    void Awake() override;
    void Start() override;

private:
    void ChangePanel(Panel _SelectedPanel);
    static void ChangePanelState(PanelButtonUI* _Button, platform::Component* _PanelUI, Panel _Panel,
                                 Panel _SelectedPanel);

    platform::Ref<PanelButtonUI> m_UpgradeButton;
    platform::Ref<PanelUI_Upgrade> m_UpgradePanel;
    platform::Ref<PanelButtonUI> m_CombatButton;
    platform::Ref<PanelUI_Combat> m_CombatPanel;
    platform::Ref<PanelButtonUI> m_LeagueButton;
    platform::Ref<PanelUI_League> m_LeaguePanel;
    std::vector<platform::Ref<PanelButtonUI>> m_FakeButtons;
    Panel m_CurrentPanel = Panel::COMBAT;

    platform::Subscription m_UpgradeClick;
    platform::Subscription m_CombatClick;
    platform::Subscription m_LeagueClick;
};

RR_ENUM_NAMES(PreparationView::Panel, UPGRADE, COMBAT, LEAGUE)

}  // namespace game
