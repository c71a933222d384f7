/*
 * Polls the Escape key on every update and raises the click event of one popup's close button, so
 * closing goes through that button's own listeners.
 */
#include "ui/PopupBackKey.h"

#include "platform/content/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace game {

RR_REGISTER_COMPONENT(PopupBackKey);

void PopupBackKey::Fields(platform::FieldVisitor& f) {
    f("m_CloseButtons", m_CloseButtons);
}

void PopupBackKey::Update() {
    if (world().input().GetKeyDown(platform::KeyCode::Escape)) {
        CloseTopPopup();
    }
}

bool PopupBackKey::CloseTopPopup() {
    if (m_IsHeld) {
        return false;
    }
    // Walks from the top popup down and stops at the first usable button, so one press closes at
    // most one popup; a hidden or disabled button passes the turn to the popup below.
    for (auto it = m_CloseButtons.rbegin(); it != m_CloseButtons.rend(); ++it) {
        platform::Button* button = it->get();
        if (button != nullptr && button->node()->activeInHierarchy() && button->IsInteractable()) {
            button->onClick.Raise();
            return true;
        }
    }
    return false;
}

}  // namespace game
