#pragma once

#include "platform/math/Vec2.h"

namespace platform {

// Where the pointer is and where it went down, in screen pixels.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
};

// What an interface component implements to hear the pointer (besides deriving Component). The topmost
// raycast target under the pointer finds its handler on its own node or the nearest above it; that
// handler gets the press, the drags while held, the release, and a click when the release lands on the
// same handler again and every canvas group above it is interactable.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace platform
