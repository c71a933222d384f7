#pragma once

#include <array>
#include <optional>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class LayoutGroup;

// The rectangle of an interface node, placed in its parent's rectangle. The anchors are fractions of the
// parent's rectangle (min = max pins a point, min < max stretches with it); the pivot is the fraction of
// this rectangle that sits on the node's position; the anchored position is the pivot's offset from the
// anchor point (from the point the pivot fraction picks between the anchors); the size delta is the size
// beyond the anchors' span.
//
// It writes its node's local position from these (the canvas's scale then makes world positions screen
// pixels). A node moved directly through its transform keeps that move: the next layout folds the
// difference into the anchored position.
//
// Rectangles are cached: each one is recomputed only when its own fields, its parent or its parent's
// rectangle changed. A World without a renderer runs no layout pass; reading a rectangle or the corners
// there lays the interface out first (once per frame), so what is read is what a drawn frame would show.
class RectTransform : public Component {
public:
    // The most canvas units a size or a position may be: far past any screen, short of a layout that
    // would stall the game.
    static constexpr float kMaxUnits = 100000.0f;

    void Fields(FieldVisitor& f) override;
    // Anchors are fractions of the parent (0 to 1, the minimum not past the maximum); sizes and positions
    // within kMaxUnits. A rectangle outside them is off its parent or too large to lay out.
    void Validate(ContentErrors& errors) const override;

    Vec2 anchorMin() const { return m_AnchorMin; }
    Vec2 anchorMax() const { return m_AnchorMax; }
    Vec2 pivot() const { return m_Pivot; }
    // Includes a direct move of the node not yet folded in by a layout.
    Vec2 anchoredPosition() const;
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

    // Where the content lays this rectangle out on the 9:16 screen, worked out from the fields alone (for
    // the content check, on trees built but not woken): `rect` in canvas units, origin the screen's
    // bottom-left corner, on a screen of `canvasSize` units (the root canvas's reference resolution). A
    // tree whose top rectangle has no canvas is taken as placed under one, as screens are. Node scales
    // count, turns do not; a node a layout group places takes its group's rectangle. Nothing when a plain
    // node lies between this one and the top.
    struct CanvasPlacement {
        Rect rect;
        Vec2 canvasSize;
    };
    std::optional<CanvasPlacement> PlacementAtLayout() const;

    // The size of the parent's rectangle (zero without a parent rectangle).
    Vec2 parentSize() const;

    // The rectangle as the layout code sees it mid-pass: cached, without first laying anything out.
    const Rect& LayoutRect() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class LayoutGroup;

    // Changes the rectangle's shape: any direct move made so far is kept, then the tree is laid out anew.
    template <class Change>
    void Reshape(Change change) {
        ApplyLayout();
        change();
        LayoutTree();
    }
    Vec2 ComputedLocalPosition() const;
    const RectTransform* parentRect() const;
    // Lays the interface out first where no layout pass ran this frame (a World without a renderer).
    void EnsureLaidOut() const;
    void MarkShapeChanged() { m_ShapeDirty = true; }
    // The rectangles below read their parent anew (this one came or went).
    void ForgetChildParents() const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_Pivot{0.5f, 0.5f};

    bool m_Placed = false;  // m_Written holds what the last layout wrote
    Vec2 m_Written;

    LayoutGroup* m_Group = nullptr;  // the group on this node, which arranges the children
    // The cached rectangle; bumped version when its value changes, so the ones below see it.
    mutable Rect m_Rect;
    mutable uint32_t m_RectVersion = 0;
    mutable bool m_ShapeDirty = true;  // an own field changed since m_Rect was computed
    mutable const RectTransform* m_SeenParent = nullptr;
    mutable uint32_t m_SeenParentVersion = 0;
    // The parent node's RectTransform, looked up again when the node is moved under another parent.
    mutable const RectTransform* m_ParentRect = nullptr;
    mutable uint32_t m_ParentLinkVersion = 0;
    mutable bool m_ParentLinkValid = false;
};

}  // namespace platform
