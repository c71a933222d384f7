/*
 * Keeps the menu's tabs and panels in step with one selected panel. Taps, subscribed in Awake, and
 * the first selection, made in Start, both go through ChangePanel, which stores the choice,
 * updates the three tab and panel pairs and then raises onPanelChanged. The setters for locks,
 * badges and visibility act on a tab alone and leave m_CurrentPanel as it is. Tabs and panels are
 * optional: an empty reference is skipped.
 */
#include "ui/PreparationView.h"

#include <functional>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PanelUI_League.h"
#include "ui/PanelUI_Upgrade.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

namespace {

constexpr const char* c_FakeButtonLockedText = "Coming soon";

// Takes the component base class so that one helper serves the tabs and all three panel types.
// Null is ignored, which lets callers pass a reference's get() unchecked.
void ShowNode(platform::Component* _Component, bool _Show) {
    if (_Component != nullptr) {
        _Component->node()->SetActive(_Show);
    }
}

// The tab's own button, when it has one, calls `_Action` when tapped.
platform::Subscription OnTap(PanelButtonUI* _Tab, std::function<void()> _Action) {
    platform::Button* button = _Tab != nullptr ? _Tab->GetButton() : nullptr;
    // A missing tab or button yields an empty subscription, so Awake can assign the result without
    // a check.
    return button != nullptr ? button->onClick.Subscribe(std::move(_Action)) : platform::Subscription{};
}

}  // namespace

void PreparationView::Fields(platform::FieldVisitor& f) {
    View<PreparationView>::Fields(f);
    f("m_UpgradeButton", m_UpgradeButton);
    f("m_UpgradePanel", m_UpgradePanel);
    f("m_CombatButton", m_CombatButton);
    f("m_CombatPanel", m_CombatPanel);
    f("m_LeagueButton", m_LeagueButton);
    f("m_LeaguePanel", m_LeaguePanel);
    f("m_FakeButtons", m_FakeButtons);
    f("m_CurrentPanel", m_CurrentPanel);
}

PanelButtonUI* PreparationView::GetUpgradeButton() const {
    return m_UpgradeButton.get();
}

PanelButtonUI* PreparationView::GetCombatButton() const {
    return m_CombatButton.get();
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

void PreparationView::EnableUpgradeButton(bool _Enable) {
    // Switches only the tab's node. The panel is not touched, so hiding the tab of the shown panel
    // leaves that panel on screen.
    ShowNode(m_UpgradeButton.get(), _Enable);
}

void PreparationView::EnableLeagueButton(bool _Enable) {
    ShowNode(m_LeagueButton.get(), _Enable);
}

void PreparationView::LockUpgradeButton(const std::string& _LockedText) {
    if (PanelButtonUI* button = m_UpgradeButton.get()) {
        button->SetLocked(_LockedText);
    }
}

void PreparationView::LockCombatButton(const std::string& _LockedText) {
    if (PanelButtonUI* button = m_CombatButton.get()) {
        button->SetLocked(_LockedText);
    }
}

void PreparationView::LockLeagueButton(const std::string& _LockedText) {
    if (PanelButtonUI* button = m_LeagueButton.get()) {
        button->SetLocked(_LockedText);
    }
}

void PreparationView::UnlockUpgradeButton() {
    if (PanelButtonUI* button = m_UpgradeButton.get()) {
        button->Unlock();
    }
}

void PreparationView::UnlockCombatButton() {
    if (PanelButtonUI* button = m_CombatButton.get()) {
        button->Unlock();
    }
}

void PreparationView::UnlockLeagueButton() {
    if (PanelButtonUI* button = m_LeagueButton.get()) {
        button->Unlock();
    }
}

void PreparationView::EnableUpgradeNotif(bool _Enable) {
    if (PanelButtonUI* button = m_UpgradeButton.get()) {
        button->EnableNotif(_Enable);
    }
}

void PreparationView::EnableLeagueNotif(bool _Enable) {
    if (PanelButtonUI* button = m_LeagueButton.get()) {
        button->EnableNotif(_Enable);
    }
}

void PreparationView::Awake() {
    View<PreparationView>::Awake();
    // The subscriptions are kept as members because the lambdas capture this: the handles belong
    // to the same object that the callbacks use.
    m_UpgradeClick = OnTap(m_UpgradeButton.get(), [this] { OnUpgradeButton(); });
    m_CombatClick = OnTap(m_CombatButton.get(), [this] { OnCombatButton(); });
    m_LeagueClick = OnTap(m_LeagueButton.get(), [this] { OnLeagueButton(); });
}

void PreparationView::Start() {
    // These tabs get a lock text but no tap handler from this view, so tapping one does not change
    // the panel.
    for (const platform::Ref<PanelButtonUI>& fake : m_FakeButtons) {
        if (PanelButtonUI* button = fake.get()) {
            button->SetLocked(c_FakeButtonLockedText);
        }
    }
    // COMBAT is already the field's default, but the call is still needed: it brings the nodes and
    // tab looks into line and tells the listeners which panel is shown.
    ChangePanel(Panel::COMBAT);
}

void PreparationView::ChangePanel(Panel _SelectedPanel) {
    // Stored before the event is raised, so a listener that calls GetCurrentPanel gets the new
    // panel.
    m_CurrentPanel = _SelectedPanel;
    ChangePanelState(m_UpgradeButton.get(), m_UpgradePanel.get(), Panel::UPGRADE, _SelectedPanel);
    ChangePanelState(m_CombatButton.get(), m_CombatPanel.get(), Panel::COMBAT, _SelectedPanel);
    ChangePanelState(m_LeagueButton.get(), m_LeaguePanel.get(), Panel::LEAGUE, _SelectedPanel);
    // Raised last, when the three panels have already been switched. For LEAGUE, the calls above
    // hide the upgrade and combat panels and show the league panel.
    onPanelChanged.Raise(_SelectedPanel);
}

void PreparationView::ChangePanelState(PanelButtonUI* _Button, platform::Component* _PanelUI, Panel _Panel,
                                       Panel _SelectedPanel) {
    // A locked tab keeps its look; its panel still follows the selection.
    if (_Button != nullptr && !_Button->IsLocked()) {
        _Button->Select(_Panel == _SelectedPanel);
    }
    ShowNode(_PanelUI, _Panel == _SelectedPanel);
}

}  // namespace game
