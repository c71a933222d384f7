#include "ui/PreparationView.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PanelUI_League.h"
#include "ui/PanelUI_Upgrade.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

namespace {

void ShowPanel(platform::Component* _Panel, bool _Show) {
    if (_Panel != nullptr) {
        _Panel->node()->SetActive(_Show);
    }
}

}  // namespace

void PreparationView::Fields(platform::FieldVisitor& f) {
    View<PreparationView>::Fields(f);
    f("m_UpgradeButton", m_UpgradeButton);
    f("m_UpgradePanel", m_UpgradePanel);
    f("m_CombatPanel", m_CombatPanel);
    f("m_LeagueButton", m_LeagueButton);
    f("m_LeaguePanel", m_LeaguePanel);
}

PanelButtonUI* PreparationView::GetUpgradeButton() const {
    return m_UpgradeButton.get();
}

PanelUI_Upgrade* PreparationView::GetUpgradePanel() const {
    return m_UpgradePanel.get();
}

PanelUI_Combat* PreparationView::GetCombatPanel() const {
    return m_CombatPanel.get();
}

PanelButtonUI* PreparationView::GetLeagueButton() const {
    return m_LeagueButton.get();
}

PanelUI_League* PreparationView::GetLeaguePanel() const {
    return m_LeaguePanel.get();
}

void PreparationView::LockLeagueButton(const std::string& _LockedText) {
    if (PanelButtonUI* button = m_LeagueButton.get()) {
        button->SetLocked(_LockedText);
    }
}

void PreparationView::Start() {
    ChangePanel(Panel::COMBAT);
}

void PreparationView::ChangePanel(Panel _SelectedPanel) {
    m_CurrentPanel = _SelectedPanel;
    ShowPanel(m_UpgradePanel.get(), _SelectedPanel == Panel::UPGRADE);
    ShowPanel(m_CombatPanel.get(), _SelectedPanel == Panel::COMBAT);
    ShowPanel(m_LeaguePanel.get(), _SelectedPanel == Panel::LEAGUE);
    onPanelChanged.Raise(_SelectedPanel);
}

}  // namespace game
