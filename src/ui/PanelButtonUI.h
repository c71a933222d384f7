#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
class ContentErrors;
class FieldVisitor;
class Image;
class Node;
class Sprite;
}  // namespace platform

namespace game {

class PanelButtonUI_Selection;

// One tab button of the preparation menu's bar: selected, unselected or locked looks, the growing
// selection animation and a notification badge. A locked tab floats its text when tapped.
class PanelButtonUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    // The lock decoration is the locked tab's tap area: it must carry the Button the tap comes from.
    void Validate(platform::ContentErrors& errors) const override;

    // Shows or hides the badge.
    void EnableNotif(bool _Enable);
    bool IsNotifEnabled() const;
    bool IsLocked() const { return m_IsLocked; }
    // Locked: not interactable, the locked look, no icon, the lock decoration shown; the text is what a
    // tap on the lock floats up.
    void SetLocked(const std::string& _LockedText);
    const std::string& GetLockedText() const { return m_LockedText; }
    // Back to a normal unselected-looking tab: interactable, icon shown, lock hidden.
    void Unlock();
    // Selected or not; nothing happens when the selection does not change.
    void Select(bool _Select);
    bool IsSelected() const { return m_IsSelected; }
    platform::Button* GetButton() const;
    // World position of the centre of the button's rectangle (to point at the tab).
    platform::Vec3 GetButtonPos() const;
    // The lock's tap area: floats the locked text up from the button.
    void OnLockedButton();

protected:
    void Awake() override;

private:
    // Interactable, the given sprite, the icon shown and the lock hidden.
    void ShowLook(const platform::Sprite* _Sprite);

    platform::Ref<platform::Button> m_Button;
    platform::Ref<platform::Image> m_ButtonImage;
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Node> m_LockedContainer;
    const platform::Sprite* m_ButtonSelectedSprite = nullptr;
    const platform::Sprite* m_ButtonUnselectedSprite = nullptr;
    const platform::Sprite* m_ButtonLockedSprite = nullptr;
    platform::Ref<platform::Node> m_NotifContainer;
    platform::Ref<PanelButtonUI_Selection> m_Selection;
    bool m_IsSelected = false;
    bool m_IsLocked = false;
    std::string m_LockedText;
    // The lock decoration's own button.
    platform::Subscription m_LockedClickSubscription;
};

}  // namespace game
