#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
class FieldVisitor;
class Image;
class Node;
class Sprite;
}  // namespace platform

namespace game {

// One tab button of the preparation menu's bar, with its notification badge.
// So far the badge: selection, locking and the tab's animation come with the menu.
class PanelButtonUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Shows or hides the badge.
    void EnableNotif(bool _Enable);
    bool IsNotifEnabled() const;
    bool IsLocked() const { return m_IsLocked; }
    // Locked: not interactable, the locked look, no icon, the lock decoration shown; the text is what a
    // tap on the lock floats up.
    void SetLocked(const std::string& _LockedText);
    const std::string& GetLockedText() const { return m_LockedText; }

private:
    platform::Ref<platform::Button> m_Button;
    platform::Ref<platform::Image> m_ButtonImage;
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Node> m_LockedContainer;
    const platform::Sprite* m_ButtonSelectedSprite = nullptr;
    const platform::Sprite* m_ButtonUnselectedSprite = nullptr;
    const platform::Sprite* m_ButtonLockedSprite = nullptr;
    platform::Ref<platform::Node> m_NotifContainer;
    bool m_IsSelected = false;
    bool m_IsLocked = false;
    std::string m_LockedText;
};

}  // namespace game
