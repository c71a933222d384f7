#pragma once

#include <string_view>

namespace platform {
class ContentErrors;
class Prefab;
}  // namespace platform

namespace game {

// Content rules for a template the player presses through the physics raycast (a piece, a grid cell): its
// root is on `layer`, the layer the input looks on, and carries box colliders, each more than nothing and
// at most `maxSide` units across, no further than `maxSide` from the root. With `heldAt` (the field and the
// node path of the point the player and the guide's hand take it by, "GridGPObject.m_CenterTr", "Center"),
// that point lies on one of the colliders. Read from the document without building it; each problem is a
// line against the template's own file.
struct HeldPoint {
    std::string_view field;
    std::string_view path;
};
void CheckPressable(const platform::Prefab& prefab, std::string_view layer, float maxSide,
                    platform::ContentErrors& errors, const HeldPoint& heldAt = {});

}  // namespace game
