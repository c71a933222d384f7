/*
 * Fills one stat row in two steps: Init writes the name and icon, and SetValue writes the value
 * alone, so a new value needs no second Init.
 */
#include "ui/ShardableStatUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(ShardableStatUI);

void ShardableStatUI::Fields(platform::FieldVisitor& f) {
    f("m_NameText", m_NameText);
    f("m_Icon", m_Icon);
    f("m_ValueText", m_ValueText);
}

void ShardableStatUI::Init(const std::string& _Name, const platform::Sprite* _Icon) {
    if (platform::Text* text = m_NameText.get()) {
        text->SetText(_Name);
    }
    if (platform::Image* icon = m_Icon.get()) {
        icon->SetSprite(_Icon);
    }
}

void ShardableStatUI::SetValue(const std::string& _Value) {
    if (platform::Text* text = m_ValueText.get()) {
        text->SetText(_Value);
    }
}

std::string ShardableStatUI::GetName() const {
    // The name is read back from the widget, as no copy is kept here. Without a text widget it is
    // empty, even after Init.
    return m_NameText ? m_NameText->text() : std::string();
}

std::string ShardableStatUI::GetValue() const {
    return m_ValueText ? m_ValueText->text() : std::string();
}

}  // namespace game
