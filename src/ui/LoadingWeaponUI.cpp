/*
 * Puts a weapon's icon and an already formatted level string into a tile's widgets, skipping a
 * widget that is not assigned.
 */
#include "ui/LoadingWeaponUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(LoadingWeaponUI);

void LoadingWeaponUI::Fields(platform::FieldVisitor& f) {
    f("m_Icon", m_Icon);
    f("m_LevelText", m_LevelText);
}

void LoadingWeaponUI::Init(const platform::Sprite* _Icon, const std::string& _LevelStr, const std::string&) {
    if (platform::Image* icon = m_Icon.get()) {
        icon->SetSprite(_Icon);
    }
    if (platform::Text* text = m_LevelText.get()) {
        text->SetText(_LevelStr);
    }
}

// Reads the level back from the widget itself, so it is empty when no text widget is assigned.
std::string LoadingWeaponUI::GetLevelText() const {
    return m_LevelText ? m_LevelText->text() : std::string();
}

}  // namespace game
