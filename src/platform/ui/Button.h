#pragma once

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// Raises onClick when the player presses and releases on it while it is interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform
