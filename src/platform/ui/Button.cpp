/*
 * Sorts a click on an active, enabled button into accepted, refused (interactable() is false) or,
 * when only IsInteractable() says no, silently dropped.
 */
#include "platform/ui/Button.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/ui/UiSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (IsInteractable()) {
        onClick.Raise();
    } else if (!interactable()) {
        onRefusedClick.Raise();
        UiSystem::Of(world()).onButtonRefused.Raise();
    }
}

}  // namespace platform
