/*
 * Shows two balances, each an icon and a text with a container that can be hidden as a group.
 * Values arrive as finished strings and are neither parsed nor formatted here; the text getters
 * hand back what is displayed. A missing reference is tolerated throughout, so a layout may leave
 * parts out.
 */
#include "shop/CurrencyView.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shop/CurrencyManager.h"

namespace game {

RR_REGISTER_COMPONENT(CurrencyView);

void CurrencyView::Fields(platform::FieldVisitor& f) {
    // Overriding Fields replaces the base version, so it is called here to keep the inherited
    // part.
    View<CurrencyView>::Fields(f);
    f("m_SCContainer", m_SCContainer);
    f("m_SCImage", m_SCImage);
    f("m_SCText", m_SCText);
    f("m_ILCContainer", m_ILCContainer);
    f("m_ILCImage", m_ILCImage);
    f("m_ILCText", m_ILCText);
}

void CurrencyView::Awake() {
    View<CurrencyView>::Awake();
    // The icons are read once here, so the manager needs its icon fields loaded by then.
    if (const CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        if (m_SCImage) {
            m_SCImage->SetSprite(currencies->GetCurrencyIcon(GameCurrencyType::Soft));
        }
        if (m_ILCImage) {
            m_ILCImage->SetSprite(currencies->GetCurrencyIcon(GameCurrencyType::InLevel));
        }
    }
}

void CurrencyView::EnableSC(bool _Enable) {
    if (m_SCContainer) {
        m_SCContainer->SetActive(_Enable);
    }
}

void CurrencyView::EnableILC(bool _Enable) {
    if (m_ILCContainer) {
        m_ILCContainer->SetActive(_Enable);
    }
}

void CurrencyView::SetSC(std::string _CurrencyStr) {
    if (m_SCText) {
        m_SCText->SetText(std::move(_CurrencyStr));
    }
}

void CurrencyView::SetILC(std::string _CurrencyStr) {
    if (m_ILCText) {
        m_ILCText->SetText(std::move(_CurrencyStr));
    }
}

bool CurrencyView::IsSCEnabled() const {
    return m_SCContainer && m_SCContainer->activeSelf();
}

bool CurrencyView::IsILCEnabled() const {
    return m_ILCContainer && m_ILCContainer->activeSelf();
}

std::string CurrencyView::GetSC() const {
    // This is the text as shown, such as 1.1K, so the exact balance can't be read back from it.
    return m_SCText ? m_SCText->text() : std::string();
}

std::string CurrencyView::GetILC() const {
    return m_ILCText ? m_ILCText->text() : std::string();
}

platform::Vec2 CurrencyView::GetSCScreenPos() const {
    return ScreenFraction(m_SCText.get());
}

platform::Vec2 CurrencyView::GetILCScreenPos() const {
    return ScreenFraction(m_ILCText.get());
}

platform::Vec2 CurrencyView::ScreenFraction(const platform::Text* _Text) const {
    const platform::Vec2Int screen = platform::UiSystem::Of(world()).screenSize();
    // The size test also keeps the divisions below from a zero divisor.
    if (_Text == nullptr || screen.x <= 0 || screen.y <= 0) {
        return {};
    }
    const platform::Vec3 position = _Text->node()->position();
    // On a 1080 by 1920 screen, a text at (540, 1728) gives (0.5, 0.9).
    return {position.x / static_cast<float>(screen.x), position.y / static_cast<float>(screen.y)};
}

}  // namespace game
