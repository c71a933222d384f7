#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
class FieldVisitor;
}  // namespace platform

namespace game {

// The back key (Escape on a keyboard, the phone's back button) closes the popup on top: it presses the
// close button of the last listed popup that is open, as a tap on it would. While held (a tutorial step
// leads the player through its popups itself) it closes nothing.
class PopupBackKey : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Presses the close button of the top open popup; false when none is open.
    bool CloseTopPopup();
    void SetHeld(bool _Held) { m_IsHeld = _Held; }

protected:
    void Update() override;

private:
    // Close buttons of the popups, from the bottom of the canvas to its top.
    std::vector<platform::Ref<platform::Button>> m_CloseButtons;
    bool m_IsHeld = false;
};

}  // namespace game
