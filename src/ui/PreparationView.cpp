#include "ui/PreparationView.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "ui/PanelUI_Combat.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

void PreparationView::Fields(platform::FieldVisitor& f) {
    View<PreparationView>::Fields(f);
    f("m_CombatPanel", m_CombatPanel);
}

PanelUI_Combat* PreparationView::GetCombatPanel() const {
    return m_CombatPanel.get();
}

}  // namespace game
