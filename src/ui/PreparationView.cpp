#include "ui/PreparationView.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Upgrade.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

void PreparationView::Fields(platform::FieldVisitor& f) {
    View<PreparationView>::Fields(f);
    f("m_UpgradeButton", m_UpgradeButton);
    f("m_UpgradePanel", m_UpgradePanel);
}

PanelButtonUI* PreparationView::GetUpgradeButton() const {
    return m_UpgradeButton.get();
}

PanelUI_Upgrade* PreparationView::GetUpgradePanel() const {
    return m_UpgradePanel.get();
}

void PreparationView::Start() {
    ChangePanel(Panel::COMBAT);
}

void PreparationView::ChangePanel(Panel _SelectedPanel) {
    m_CurrentPanel = _SelectedPanel;
    if (m_UpgradePanel) {
        m_UpgradePanel->node()->SetActive(_SelectedPanel == Panel::UPGRADE);
    }
    onPanelChanged.Raise(_SelectedPanel);
}

}  // namespace game
