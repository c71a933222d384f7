#pragma once

#include <array>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

// The rectangle of an interface node, placed in its parent's rectangle. The anchors are fractions of the
// parent's rectangle (min = max pins a point, min < max stretches with it); the pivot is the fraction of
// this rectangle that sits on the node's position; the anchored position is the pivot's offset from the
// anchor point (from the point the pivot fraction picks between the anchors); the size delta is the size
// beyond the anchors' span.
//
// It writes its node's local position from these (the canvas's scale then makes world positions screen
// pixels). A node moved directly through its transform keeps that move: the next layout folds the
// difference into the anchored position.
class RectTransform : public Component {
public:
    void Fields(FieldVisitor& f) override;

    Vec2 anchorMin() const { return m_AnchorMin; }
    Vec2 anchorMax() const { return m_AnchorMax; }
    Vec2 pivot() const { return m_Pivot; }
    Vec2 anchoredPosition() const { return m_AnchoredPosition; }
    Vec2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the size along x (0) or y (1) to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the node's own space (the pivot at the origin), in canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The four corners in world space (screen pixels for a canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The screen-space box around the corners.
    Rect screenRect() const;
    // Whether the screen point falls inside the rectangle, whatever the node's rotation and scale.
    bool ContainsScreenPoint(Vec2 screen) const;

    // The rectangle, pivot-relative, and local position for a parent rectangle of `parentSize` whose
    // pivot is `parentPivot`: the core of the layout, exposed for tests.
    static Rect ComputeRect(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);
    static Vec2 ComputeLocalPosition(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax,
                                     Vec2 pivot, Vec2 anchoredPosition);

    // Places this node in its parent's rectangle, then the nodes below (layout groups arrange their
    // children first).
    void LayoutTree();
    // Places this node only.
    void ApplyLayout();
    // Layout groups place their children with this: anchors and pivot-relative position and size, all at
    // once, without laying anything out yet.
    void SetDrivenPlacement(Vec2 anchor, Vec2 anchoredPosition, Vec2 size);

    // The size of the parent's rectangle (zero without a parent rectangle).
    Vec2 parentSize() const;

protected:
    void Awake() override;

private:
    // Changes the rectangle's shape: any direct move made so far is kept, then the tree is laid out anew.
    template <class Change>
    void Reshape(Change change) {
        ApplyLayout();
        change();
        LayoutTree();
    }
    Vec2 ComputedLocalPosition() const;
    const RectTransform* parentRect() const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_Pivot{0.5f, 0.5f};

    bool m_Placed = false;  // m_Written holds what the last layout wrote
    Vec2 m_Written;
};

}  // namespace platform
