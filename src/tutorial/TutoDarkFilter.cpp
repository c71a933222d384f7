/*
 * Draws the tutorial's darkness as a set of plain rectangles around the holes, rather than as one
 * quad with parts cut out. GetHoles collects the holes from the active masks, CoverRects splits
 * the remaining area into tiles, and DrawUi draws one quad for each tile. HitTest uses the same
 * holes, so what looks clear also lets the pointer through. The holes are read anew on each call,
 * so moved or switched-off masks need no notice.
 */
#include "tutorial/TutoDarkFilter.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutoMask.h"

namespace game {

RR_REGISTER_COMPONENT(TutoDarkFilter);

namespace {

// The vertical extent of one hole within a slab.
struct Span {
    float min;
    float max;
};

}  // namespace

// Example: an area from 0 to 100 both ways with a hole at x 20, y 30, 40 wide and 20 high is cut
// at x 0, 20, 60 and 100. The outer slabs are dark from top to bottom; the middle one is dark from
// y 0 to 30 and from 50 to 100, four rectangles in all.
std::vector<platform::Rect> TutoDarkFilter::CoverRects(platform::Rect _Area,
                                                       const std::vector<platform::Rect>& _Holes) {
    const platform::Vec2 areaMin = _Area.min();
    const platform::Vec2 areaMax = _Area.max();
    // Vertical slabs between every hole edge; in each, the dark spans are the gaps between the holes
    // that cross the slab.
    std::vector<float> xs{areaMin.x, areaMax.x};
    for (const platform::Rect& hole : _Holes) {
        xs.push_back(std::clamp(hole.x, areaMin.x, areaMax.x));
        xs.push_back(std::clamp(hole.x + hole.width, areaMin.x, areaMax.x));
    }
    std::sort(xs.begin(), xs.end());
    // Unique removes only neighbouring equals, hence the sort before it. Shared edges, and edges
    // clamped onto the area's border, would otherwise make slabs of no width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<platform::Rect> cover;
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const float x0 = xs[i];
        const float x1 = xs[i + 1];
        spans.clear();
        for (const platform::Rect& hole : _Holes) {
            // Every hole edge is also a slab edge, so a hole crosses a slab's whole width or not
            // at all; one that merely touches its side is left out.
            if (hole.width <= 0.0f || hole.height <= 0.0f || hole.x >= x1 || hole.x + hole.width <= x0) {
                continue;
            }
            spans.push_back({std::max(hole.y, areaMin.y), std::min(hole.y + hole.height, areaMax.y)});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.min < b.min; });
        float y = areaMin.y;
        for (const Span& span : spans) {
            if (span.min > y) {
                cover.push_back(platform::Rect::FromMinMax({x0, y}, {x1, span.min}));
            }
            // Takes the larger value because a hole may lie within an earlier one: after a span
            // from 10 to 60, one from 20 to 40 must leave y at 60, or part of the first hole would
            // be darkened.
            y = std::max(y, span.max);
        }
        if (y < areaMax.y) {
            cover.push_back(platform::Rect::FromMinMax({x0, y}, {x1, areaMax.y}));
        }
    }
    return cover;
}

std::vector<platform::Rect> TutoDarkFilter::GetHoles() const {
    std::vector<platform::Rect> holes;
    // Only direct children count; a mask deeper in the tree makes no hole.
    for (const platform::Node* child : node()->children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (const TutoMask* mask = child->GetComponent<TutoMask>()) {
            holes.push_back(mask->GetScreenRect());
        }
    }
    return holes;
}

void TutoDarkFilter::DrawUi(platform::Renderer& renderer, float alpha) {
    const platform::Color color = DrawColor(alpha);
    const platform::RectTransform* rt = rectTransform();
    if (color.a <= 0.0f || rt == nullptr) {
        return;
    }
    // The tiles do not overlap, which matters for a translucent colour: an overlap would be
    // blended twice and show darker.
    for (const platform::Rect& r : CoverRects(rt->screenRect(), GetHoles())) {
        platform::SpriteQuad quad;
        quad.center = r.center();
        quad.size = r.size();
        quad.color = color;
        renderer.DrawQuad(quad);
    }
}

bool TutoDarkFilter::HitTest(platform::Vec2 screen) const {
    if (!Graphic::HitTest(screen)) {
        return false;
    }
    const std::vector<platform::Rect> holes = GetHoles();
    return std::none_of(holes.begin(), holes.end(),
                        [screen](const platform::Rect& hole) { return hole.Contains(screen); });
}

}  // namespace game
