#include "ui/PreparationView.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PanelUI_League.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

void PreparationView::Fields(platform::FieldVisitor& f) {
    View<PreparationView>::Fields(f);
    f("m_CombatPanel", m_CombatPanel);
    f("m_LeaguePanel", m_LeaguePanel);
}

PanelUI_Combat* PreparationView::GetCombatPanel() const {
    return m_CombatPanel.get();
}

PanelUI_League* PreparationView::GetLeaguePanel() const {
    return m_LeaguePanel.get();
}

void PreparationView::LockLeagueButton(std::string _LockedText) {
    m_LeagueLockedText = std::move(_LockedText);
}

}  // namespace game
