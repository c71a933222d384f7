/*
 * Turns a pointer click into onClick, ignored while the button is inactive, disabled or not
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace platform
