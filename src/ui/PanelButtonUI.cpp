#include "ui/PanelButtonUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

RR_REGISTER_COMPONENT(PanelButtonUI);

void PanelButtonUI::Fields(platform::FieldVisitor& f) {
    f("m_Button", m_Button);
    f("m_ButtonImage", m_ButtonImage);
    f("m_Icon", m_Icon);
    f("m_LockedContainer", m_LockedContainer);
    f("m_ButtonSelectedSprite", m_ButtonSelectedSprite);
    f("m_ButtonUnselectedSprite", m_ButtonUnselectedSprite);
    f("m_ButtonLockedSprite", m_ButtonLockedSprite);
    f("m_NotifContainer", m_NotifContainer);
    f("m_LockedText", m_LockedText);
}

void PanelButtonUI::EnableNotif(bool _Enable) {
    if (m_NotifContainer) {
        m_NotifContainer->SetActive(_Enable);
    }
}

void PanelButtonUI::SetLocked(const std::string& _LockedText) {
    m_IsLocked = true;
    m_LockedText = _LockedText;
    if (m_Button) {
        m_Button->SetInteractable(false);
    }
    if (m_ButtonImage && m_ButtonLockedSprite != nullptr) {
        m_ButtonImage->SetSprite(m_ButtonLockedSprite);
    }
    if (m_Icon) {
        m_Icon->node()->SetActive(false);
    }
    if (m_LockedContainer) {
        m_LockedContainer->SetActive(true);
    }
}

bool PanelButtonUI::IsNotifEnabled() const {
    return m_NotifContainer && m_NotifContainer->activeSelf();
}

}  // namespace game
