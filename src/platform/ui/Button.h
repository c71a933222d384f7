#pragma once

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// Raises onClick when the player presses and releases on it while it is interactable. The same tap on
// a button that is itself not interactable (its canvas groups allowing taps) raises onRefusedClick, so
// the screen can say why nothing happened; the World's UiSystem hears it too (onButtonRefused).
class Button : public Selectable {
public:
    Event<> onClick;
    Event<> onRefusedClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform
