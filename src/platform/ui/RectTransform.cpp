/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the node's pivot
 * and a local position for the node. Sizes are pulled: LayoutRect brings its parent up to date
 * first and recomputes when a version, the parent or its own shape changed. Positions are pushed:
 * LayoutTree applies them from the top down, with an enabled layout group arranging the children
 * before they are visited. m_Written keeps the last computed position, so a direct move of the
 * node can be told apart and added to the anchored position.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(RectTransform);

void RectTransform::Fields(FieldVisitor& f) {
    m_ShapeDirty = true;  // content may write any of them
    f("m_AnchorMin", m_AnchorMin);
    f("m_AnchorMax", m_AnchorMax);
    f("m_AnchoredPosition", m_AnchoredPosition);
    f("m_SizeDelta", m_SizeDelta);
    f("m_Pivot", m_Pivot);
}

void RectTransform::Validate(ContentErrors& errors) const {
    // Both checks ask whether a value is inside its range, so NaN, which fails the comparisons, is
    // reported too.
    const auto fraction = [](float v) { return v >= 0.0f && v <= 1.0f; };
    if (!fraction(m_AnchorMin.x) || !fraction(m_AnchorMin.y) || !fraction(m_AnchorMax.x) ||
        !fraction(m_AnchorMax.y) || m_AnchorMin.x > m_AnchorMax.x || m_AnchorMin.y > m_AnchorMax.y) {
        errors.Add(ContentErrors::Where(*this, "m_AnchorMin"),
                   "the anchors are fractions of the parent, 0 to 1, the minimum not past the maximum");
    }
    const auto within = [](Vec2 v) { return std::fabs(v.x) <= kMaxUnits && std::fabs(v.y) <= kMaxUnits; };
    if (!within(m_SizeDelta)) {
        errors.Add(ContentErrors::Where(*this, "m_SizeDelta"), "more than 100000 units");
    }
    if (!within(m_AnchoredPosition)) {
        errors.Add(ContentErrors::Where(*this, "m_AnchoredPosition"), "more than 100000 units");
    }
}

Rect RectTransform::ComputeRect(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    // Anchors 0 and 1 with a delta of -20 in a parent 200 wide give 180; with equal anchors the
    // delta is the size itself. The pivot is the origin, so a pivot of 0.5 puts the left edge at
    // -90.
    const Vec2 size = Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ComputeLocalPosition(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax,
                                         Vec2 pivot, Vec2 anchoredPosition) {
    // From the parent's pivot to its bottom-left corner, then to the anchor point the pivot picks.
    const Vec2 parentMin = -Scale(parentPivot, parentSize);
    // In a parent 200 wide with its pivot at 0.5, anchors 0.5 to 1 put the reference point at 0
    // for a pivot of 0, and at 100 for a pivot of 1.
    const Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                      anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return parentMin + Scale(anchor, parentSize) + anchoredPosition;
}

const RectTransform* RectTransform::parentRect() const {
    const Node* n = node();
    // A null parent is cached as well, so the flag, not the pointer, tells whether the answer is
    // known.
    if (!m_ParentLinkValid || m_ParentLinkVersion != n->parentVersion()) {
        const Node* parent = n->parent();
        m_ParentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        m_ParentLinkVersion = n->parentVersion();
        m_ParentLinkValid = true;
    }
    return m_ParentRect;
}

// Runs when this rectangle wakes or is destroyed while the nodes stay put; the children would
// otherwise keep a cached null or a pointer to a destroyed component.
void RectTransform::ForgetChildParents() const {
    for (const Node* child : node()->children()) {
        if (const RectTransform* rt = child->GetComponent<RectTransform>()) {
            rt->m_ParentLinkValid = false;
        }
    }
}

const Rect& RectTransform::LayoutRect() const {
    const RectTransform* p = parentRect();
    // This call may raise the parent's version, so the version is read after it; the other order
    // would miss the change.
    const Vec2 parentSize = p != nullptr ? p->LayoutRect().size() : Vec2{};
    const uint32_t parentVersion = p != nullptr ? p->m_RectVersion : 0;
    // The parent pointer is compared too, since two different parents can have the same version
    // number.
    if (m_ShapeDirty || p != m_SeenParent || parentVersion != m_SeenParentVersion) {
        const Rect r = ComputeRect(parentSize, m_AnchorMin, m_AnchorMax, m_Pivot, m_SizeDelta);
        // The version moves only for a different rectangle, which spares the children a recompute.
        // The first pass moves it even for an empty one, because 0 stands for no parent.
        if (r != m_Rect || m_RectVersion == 0) {
            m_Rect = r;
            ++m_RectVersion;
        }
        m_ShapeDirty = false;
        m_SeenParent = p;
        m_SeenParentVersion = parentVersion;
    }
    return m_Rect;
}

void RectTransform::EnsureLaidOut() const {
    if (UiSystem* ui = world().FindExtension<UiSystem>()) {
        ui->EnsureLaidOut();
    }
}

Vec2 RectTransform::parentSize() const {
    EnsureLaidOut();
    const RectTransform* p = parentRect();
    return p != nullptr ? p->LayoutRect().size() : Vec2{};
}

Rect RectTransform::rect() const {
    EnsureLaidOut();
    return LayoutRect();
}

// Works from the stored fields without running a layout: climbs to a canvas that is not nested or
// to a parentless node, then accumulates position and scale back down. An ancestor without a
// rectangle on the way gives no answer.
std::optional<RectTransform::CanvasPlacement> RectTransform::PlacementAtLayout() const {
    // The rectangles from the top down to this one; a canvas at the top is the screen itself.
    std::vector<const RectTransform*> chain;
    Vec2 canvasSize = Canvas::kReferenceResolution;
    for (const Node* n = node(); n != nullptr; n = n->parent()) {
        const RectTransform* rt = n->GetComponent<RectTransform>();
        if (rt == nullptr) {
            return std::nullopt;
        }
        if (const Canvas* canvas = n->GetComponent<Canvas>(); canvas != nullptr && !canvas->isNested()) {
            canvasSize = canvas->referenceResolution();
            break;
        }
        chain.push_back(rt);
        if (n->parent() == nullptr || n->parent()->GetComponent<RectTransform>() == nullptr) {
            if (n->parent() != nullptr) {
                return std::nullopt;
            }
            break;
        }
    }
    // The parent's pivot point in canvas units, its scale, size and pivot.
    Vec2 origin = Scale(canvasSize, {0.5f, 0.5f});
    Vec2 scale = Vec2::One();
    Vec2 size = canvasSize;
    Vec2 pivot{0.5f, 0.5f};
    Rect own{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform& rt = **it;
        const Node* n = rt.node();
        // On leaving here, own still holds the parent's rectangle, which then stands for this node
        // and for anything deeper in the chain.
        if (n->parent() != nullptr && n->parent()->GetComponent<LayoutGroup>() != nullptr) {
            break;  // placed by its group, inside the group's rectangle as far as the content tells
        }
        // As in Awake, a position of exactly zero counts as none given, and the anchors decide.
        const Vec2 given = n->localPosition().xy();
        const Vec2 local = given != Vec2{} ? given
                                           : ComputeLocalPosition(size, pivot, rt.m_AnchorMin, rt.m_AnchorMax,
                                                                  rt.m_Pivot, rt.m_AnchoredPosition);
        own = ComputeRect(size, rt.m_AnchorMin, rt.m_AnchorMax, rt.m_Pivot, rt.m_SizeDelta);
        // Comes before the node's own scale is multiplied in: that scale affects its rectangle and
        // descendants, not where its pivot sits.
        origin = origin + Scale(scale, local);
        scale = Scale(scale, n->localScale().xy());
        size = own.size();
        pivot = rt.m_Pivot;
        own = {own.x * scale.x, own.y * scale.y, own.width * scale.x, own.height * scale.y};
    }
    return CanvasPlacement{{origin.x + own.x, origin.y + own.y, own.width, own.height}, canvasSize};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec2 local = node()->localPosition().xy();
    // Reports a direct move before the layout has stored it: with 10 stored, 50 written and the
    // node now at 57, the answer is 17. While m_Placed is false, m_Written is not a valid base and
    // the stored value stands.
    return m_Placed && local != m_Written ? m_AnchoredPosition + (local - m_Written) : m_AnchoredPosition;
}

Vec2 RectTransform::ComputedLocalPosition() const {
    const RectTransform* p = parentRect();
    const Vec2 size = p != nullptr ? p->LayoutRect().size() : Vec2{};
    const Vec2 pivot = p != nullptr ? p->pivot() : Vec2{};
    return ComputeLocalPosition(size, pivot, m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition);
}

void RectTransform::Awake() {
    // A node given a position of its own (content, or Instantiate with a position) keeps it: the layout
    // below folds it into the anchored position.
    if (node()->localPosition().xy() != Vec2{}) {
        m_Placed = true;
        // Set to where the anchors would put the node, so ApplyLayout takes the difference as a
        // move: computed 30 and given 50 add 20, and the node stays at 50.
        m_Written = ComputedLocalPosition();
    }
    if (m_Group == nullptr) {
        m_Group = GetComponent<LayoutGroup>();
    }
    ForgetChildParents();
    ApplyLayout();
}

void RectTransform::OnDestroy() {
    ForgetChildParents();
}

void RectTransform::ApplyLayout() {
    Vec3 local = node()->localPosition();
    // Must come before the new position is computed, which would otherwise put the node back and
    // lose the move.
    if (m_Placed && local.xy() != m_Written) {
        m_AnchoredPosition += local.xy() - m_Written;
    }
    const Vec2 computed = ComputedLocalPosition();
    m_Written = computed;
    m_Placed = true;
    // Depth is left alone, and a node already in place is not written to.
    if (local.x != computed.x || local.y != computed.y) {
        local.x = computed.x;
        local.y = computed.y;
        node()->SetLocalPosition(local);
    }
}

namespace {

// Nodes without a rectangle are stepped through to reach rectangles below them; an inactive node
// is skipped with its whole subtree.
void LayoutBelow(const Node* n) {
    for (Node* child : n->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (RectTransform* rt = child->GetComponent<RectTransform>()) {
            rt->LayoutTree();
        } else {
            LayoutBelow(child);
        }
    }
}

}  // namespace

void RectTransform::LayoutTree() {
    ApplyLayout();
    // Arranging comes before the children are visited because SetDrivenPlacement only stores
    // values; each child's own ApplyLayout then moves its node.
    if (m_Group != nullptr && m_Group->isActiveAndEnabled()) {
        m_Group->Arrange();
    }
    LayoutBelow(node());
}

void RectTransform::SetDrivenPlacement(Vec2 anchor, Vec2 anchoredPosition, Vec2 size) {
    // The anchored position is not compared, as the rectangle does not depend on it. Repeating the
    // same size and anchor each frame marks nothing.
    if (m_AnchorMin != anchor || m_AnchorMax != anchor || m_SizeDelta != size) {
        MarkShapeChanged();
    }
    m_AnchorMin = anchor;
    m_AnchorMax = anchor;
    m_AnchoredPosition = anchoredPosition;
    m_SizeDelta = size;
    m_Placed = false;  // the group owns the position: a direct move is not kept
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, m_AnchorMax);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(m_AnchorMin, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Reshape([&] {
        m_AnchorMin = min;
        m_AnchorMax = max;
        MarkShapeChanged();
    });
}

void RectTransform::SetPivot(Vec2 v) {
    Reshape([&] {
        m_Pivot = v;
        MarkShapeChanged();
    });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A direct move made before this call is overridden, not added.
    m_Placed = false;
    m_AnchoredPosition = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Reshape([&] {
        m_SizeDelta = v;
        MarkShapeChanged();
    });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parent = parentSize();
    Vec2 delta = m_SizeDelta;
    if (axis == 0) {
        // The inverse of ComputeRect: for a width of 300 in a parent 400 wide, anchors 0.25 to
        // 0.75 already give 200, so the delta becomes 100.
        delta.x = size - (m_AnchorMax.x - m_AnchorMin.x) * parent.x;
    } else {
        delta.y = size - (m_AnchorMax.y - m_AnchorMin.y) * parent.y;
    }
    SetSizeDelta(delta);
}

// The order is bottom-left, top-left, top-right, bottom-right in the node's own space.
std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();  // lays out first where needed, so the node's position is current too
    return {node()->TransformPoint({r.x, r.y, 0.0f}), node()->TransformPoint({r.x, r.y + r.height, 0.0f}),
            node()->TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            node()->TransformPoint({r.x + r.width, r.y, 0.0f})};
}

// A rotated node gets the upright box around its corners: a square of 100 turned 45 degrees gives
// about 141 each way. ContainsScreenPoint tests the turned rectangle itself.
Rect RectTransform::screenRect() const {
    const std::array<Vec3, 4> c = GetWorldCorners();
    Vec2 lo = c[0].xy();
    Vec2 hi = c[0].xy();
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    // Into the node's own space on its plane (interface nodes sit at depth 0 of the screen).
    EnsureLaidOut();
    // Uses the node's current transform, so the layout has to be done by now; leaving it to rect()
    // below would convert the point with an outdated position.
    const Vec3 local = node()->InverseTransformPoint({screen.x, screen.y, node()->position().z});
    return rect().Contains(local.xy());
}

}  // namespace platform
