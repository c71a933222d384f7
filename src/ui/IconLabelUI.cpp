#include "ui/IconLabelUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void IconLabelUI::Fields(platform::FieldVisitor& f) {
    f("m_NameText", m_NameText);
    f("m_Icon", m_Icon);
}

void IconLabelUI::Init(std::string _Name, const platform::Sprite* _Icon) {
    if (platform::Text* text = m_NameText.get()) {
        text->SetText(std::move(_Name));
    }
    if (platform::Image* image = m_Icon.get()) {
        image->SetSprite(_Icon);
        // No blank tile for an item drawn without an icon.
        image->node()->SetActive(_Icon != nullptr);
    }
}

}  // namespace game
