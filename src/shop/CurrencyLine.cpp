/*
 * Fills an icon and a count text, and skips whichever of the two is not set, so a line can show
 * just one of them.
 */
#include "shop/CurrencyLine.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(CurrencyLine);

void CurrencyLine::Fields(platform::FieldVisitor& f) {
    f("m_Icon", m_Icon);
    f("m_CountText", m_CountText);
}

void CurrencyLine::SetIcon(const platform::Sprite* _Icon) {
    if (m_Icon) {
        m_Icon->SetSprite(_Icon);
    }
}

void CurrencyLine::EnableCount(bool _Enable) {
    if (m_CountText) {
        // Switches the text's node and leaves the icon alone.
        m_CountText->node()->SetActive(_Enable);
    }
}

void CurrencyLine::SetCount(int _Count) {
    // Goes through the string overload, so numbers and ready-made text follow one path.
    SetCount(std::to_string(_Count));
}

void CurrencyLine::SetCount(std::string _CountStr) {
    if (m_CountText) {
        m_CountText->SetText(std::move(_CountStr));
    }
}

void CurrencyLine::SetColor(platform::Color _Color) {
    if (m_CountText) {
        m_CountText->SetColor(_Color);
    }
}

}  // namespace game
