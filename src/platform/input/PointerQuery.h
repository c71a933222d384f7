#pragma once

#include <limits>
#include <optional>

#include "platform/math/Vec2.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Component;
class Graphic;
class World;

// What is under the primary pointer this frame, for game code that builds its own pointer rules (the
// drag of pieces, the tutorial's taps). It only answers: it has no drag threshold, cancels nothing and
// does not route a press to the interface before the world; each query stands on its own.
//
// It reads the World's Input, so tests and the autoplay bot, which inject pointer events, are answered
// exactly as the mouse is. The position is in screen pixels of the play column (origin bottom-left, y
// up), the coordinates the main camera's WorldToScreenPoint and the canvases use; in the frame of a press
// or a release it is where that press or release happened. Outside the play column (over the letterbox
// bars) there is nothing under the pointer.
//
//     const PointerQuery& pointer = PointerQuery::Of(world());
//     if (pointer.pressed()) {
//         if (auto hit = pointer.WorldHit(LayerMask::Get(world(), "GridObject"))) { ... hit->collider ... }
//         if (pointer.UiTarget()) { ... the press is over the interface ... }
//     }
class PointerQuery {
public:
    explicit PointerQuery(World& world) : m_World(&world) {}
    static PointerQuery& Of(World& world);

    // The pointer went down this frame.
    bool pressed() const;
    // The pointer is down: from its press frame to the frame before its release frame.
    bool held() const;
    // The pointer went up this frame.
    bool released() const;
    // The pointer is somewhere else than in the previous frame.
    bool moved() const;

    // Where the pointer is, in play-column pixels.
    Vec2 position() const;
    // Where the current hold began (held or released this frame), else where the last one did.
    Vec2 pressPosition() const;
    // Whether the position lies on the play column (not on a letterbox bar nor outside the window).
    bool onScreen() const;

    struct UiHit {
        Graphic* graphic = nullptr;    // the topmost raycast target under the pointer
        Component* handler = nullptr;  // the pointer handler on it or above it that hears it, or null
    };
    // The topmost interface raycast target under the pointer (what UiSystem would send the press to),
    // or none. Good for this frame only.
    std::optional<UiHit> UiTarget() const;

    // The ray from the main camera through the pointer; none without a camera.
    std::optional<Ray> WorldRay() const;
    // The nearest enabled collider on the layers of `layerMask` hit by that ray within `maxDistance`,
    // with the point hit; none without a camera, off the play column or when nothing is hit.
    std::optional<RaycastHit> WorldHit(int layerMask = PhysicsLayers::kAllLayers,
                                       float maxDistance = std::numeric_limits<float>::infinity()) const;

private:
    World* m_World;
};

}  // namespace platform
