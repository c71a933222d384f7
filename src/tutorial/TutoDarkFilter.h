#pragma once

#include <vector>

#include "platform/render/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {
class FieldVisitor;
class Renderer;
}  // namespace platform

namespace game {

// The darkness of the tutorial overlay: its colour over its whole rectangle except the holes of the
// masks below it (the TutoMask children of its node), so any number of masks each leave a clear hole,
// overlapping or not. It sits on the mask container, so it draws before (under) the masks' own rings,
// and it goes when the container is switched off. It catches the pointer only outside the holes, and
// only as a raycast target (the shipped overlay leaves that off: the input filter swallows touches).
class TutoDarkFilter final : public platform::Graphic {
public:
    TutoDarkFilter() { m_RaycastTarget = false; }

    void DrawUi(platform::Renderer& renderer, float alpha) override;
    bool HitTest(platform::Vec2 screen) const override;

    // The holes now, in screen pixels: the active masks among the node's children.
    std::vector<platform::Rect> GetHoles() const;
    // Rectangles that tile `_Area` minus the union of `_Holes`, without overlapping one another.
    static std::vector<platform::Rect> CoverRects(platform::Rect _Area,
                                                  const std::vector<platform::Rect>& _Holes);
};

}  // namespace game
