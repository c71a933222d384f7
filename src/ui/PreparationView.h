#pragma once

#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class PanelUI_Combat;

// The preparation menu: its tabs and panels, and the play button.
// So far the panels the managers fill: the combat panel (the player's name, the play button). The tabs
// come with the menu.
class PreparationView : public View<PreparationView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    PanelUI_Combat* GetCombatPanel() const;

private:
    platform::Ref<PanelUI_Combat> m_CombatPanel;
};

}  // namespace game
