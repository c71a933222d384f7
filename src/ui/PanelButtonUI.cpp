/*
 * Switches a tab button between its locked, selected and unselected looks and answers taps on the
 * lock. SetLocked applies the locked look itself, while Unlock and Select both go through
 * ShowLook, which undoes everything SetLocked changed on the widgets. Select also passes the
 * change on to the selection animation. The widgets are optional: each is tested before use, so a
 * tab without a badge, icon or lock still works.
 */
#include "ui/PanelButtonUI.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shop/UIFeedbacksView.h"
#include "ui/PanelButtonUI_Selection.h"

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
    f("m_Selection", m_Selection);
    f("m_IsSelected", m_IsSelected);
    f("m_IsLocked", m_IsLocked);
    f("m_LockedText", m_LockedText);
}

void PanelButtonUI::Validate(platform::ContentErrors& errors) const {
    // A tab with no lock decoration passes the check, as Awake and the look changes simply skip
    // it.
    const platform::Node* locked = m_LockedContainer.get();
    if (locked != nullptr && locked->GetComponent<platform::Button>() == nullptr) {
        errors.Add(
            platform::ContentErrors::Where(*this, "m_LockedContainer"),
            "names " + locked->name() + ", which has no Button: a tap on the locked tab would do nothing");
    }
}

void PanelButtonUI::Awake() {
    if (platform::Node* locked = m_LockedContainer.get()) {
        if (auto* button = locked->GetComponent<platform::Button>()) {
            // The tab's own button is not interactable while locked, so the tap has to come from
            // the decoration's button.
            m_LockedClickSubscription = button->onClick.Subscribe([this] { OnLockedButton(); });
        }
    }
}

void PanelButtonUI::EnableNotif(bool _Enable) {
    if (m_NotifContainer) {
        m_NotifContainer->SetActive(_Enable);
    }
}

void PanelButtonUI::SetLocked(const std::string& _LockedText) {
    m_IsLocked = true;
    // The text is read at the moment of a tap, so calling this again with another text changes
    // what the next tap shows.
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

void PanelButtonUI::Unlock() {
    m_IsLocked = false;
    ShowLook(m_ButtonUnselectedSprite);
}

void PanelButtonUI::Select(bool _Select) {
    // Keeps a repeated call from restarting the selection animation.
    if (_Select == m_IsSelected) {
        return;
    }
    m_IsSelected = _Select;
    ShowLook(_Select ? m_ButtonSelectedSprite : m_ButtonUnselectedSprite);
    if (PanelButtonUI_Selection* selection = m_Selection.get()) {
        selection->Select(_Select);
    }
}

void PanelButtonUI::ShowLook(const platform::Sprite* _Sprite) {
    if (m_Button) {
        m_Button->SetInteractable(true);
    }
    // With no sprite assigned the image keeps the one it has; the other changes still apply.
    if (m_ButtonImage && _Sprite != nullptr) {
        m_ButtonImage->SetSprite(_Sprite);
    }
    if (m_Icon) {
        m_Icon->node()->SetActive(true);
    }
    if (m_LockedContainer) {
        m_LockedContainer->SetActive(false);
    }
}

// The rectangle's centre is a local point, so it is transformed to world space: a rectangle
// spanning 0 to 200 by 0 to 100 gives the local point (100, 50). Without a button or its
// rectangle, the position of this component's own node is used.
platform::Vec3 PanelButtonUI::GetButtonPos() const {
    const auto* rect = m_Button ? m_Button->GetComponent<platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return node()->position();
    }
    const platform::Vec2 centre = rect->rect().center();
    return rect->node()->TransformPoint({centre.x, centre.y, 0.0f});
}

void PanelButtonUI::OnLockedButton() {
    if (UIFeedbacksView* feedbacks = UIFeedbacksView::Instance()) {
        feedbacks->PlayTextFeedback(m_LockedText, GetButtonPos());
    }
}

platform::Button* PanelButtonUI::GetButton() const {
    return m_Button.get();
}

bool PanelButtonUI::IsNotifEnabled() const {
    return m_NotifContainer && m_NotifContainer->activeSelf();
}

}  // namespace game
