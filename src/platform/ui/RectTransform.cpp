#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

RR_REGISTER_COMPONENT(RectTransform);

void RectTransform::Fields(FieldVisitor& f) {
    f("m_AnchorMin", m_AnchorMin);
    f("m_AnchorMax", m_AnchorMax);
    f("m_AnchoredPosition", m_AnchoredPosition);
    f("m_SizeDelta", m_SizeDelta);
    f("m_Pivot", m_Pivot);
}

Rect RectTransform::ComputeRect(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    const Vec2 size = Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ComputeLocalPosition(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax,
                                         Vec2 pivot, Vec2 anchoredPosition) {
    // From the parent's pivot to its bottom-left corner, then to the anchor point the pivot picks.
    const Vec2 parentMin = -Scale(parentPivot, parentSize);
    const Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                      anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return parentMin + Scale(anchor, parentSize) + anchoredPosition;
}

const RectTransform* RectTransform::parentRect() const {
    const Node* parent = node()->parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p != nullptr ? p->rect().size() : Vec2{};
}

Rect RectTransform::rect() const {
    return ComputeRect(parentSize(), m_AnchorMin, m_AnchorMax, m_Pivot, m_SizeDelta);
}

Vec2 RectTransform::ComputedLocalPosition() const {
    const RectTransform* p = parentRect();
    const Vec2 size = p != nullptr ? p->rect().size() : Vec2{};
    const Vec2 pivot = p != nullptr ? p->pivot() : Vec2{};
    return ComputeLocalPosition(size, pivot, m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition);
}

void RectTransform::Awake() {
    // A node given a position of its own (content, or Instantiate with a position) keeps it: the layout
    // below folds it into the anchored position.
    if (node()->localPosition().xy() != Vec2{}) {
        m_Placed = true;
        m_Written = ComputedLocalPosition();
    }
    ApplyLayout();
}

void RectTransform::ApplyLayout() {
    Vec3 local = node()->localPosition();
    if (m_Placed && local.xy() != m_Written) {
        m_AnchoredPosition += local.xy() - m_Written;
    }
    const Vec2 computed = ComputedLocalPosition();
    m_Written = computed;
    m_Placed = true;
    if (local.x != computed.x || local.y != computed.y) {
        local.x = computed.x;
        local.y = computed.y;
        node()->SetLocalPosition(local);
    }
}

namespace {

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
    if (LayoutGroup* group = node()->GetComponent<LayoutGroup>();
        group != nullptr && group->isActiveAndEnabled()) {
        group->Arrange();
    }
    LayoutBelow(node());
}

void RectTransform::SetDrivenPlacement(Vec2 anchor, Vec2 anchoredPosition, Vec2 size) {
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
    });
}

void RectTransform::SetPivot(Vec2 v) {
    Reshape([&] { m_Pivot = v; });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A direct move made before this call is overridden, not added.
    m_Placed = false;
    m_AnchoredPosition = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Reshape([&] { m_SizeDelta = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parent = parentSize();
    Vec2 delta = m_SizeDelta;
    if (axis == 0) {
        delta.x = size - (m_AnchorMax.x - m_AnchorMin.x) * parent.x;
    } else {
        delta.y = size - (m_AnchorMax.y - m_AnchorMin.y) * parent.y;
    }
    SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {node()->TransformPoint({r.x, r.y, 0.0f}), node()->TransformPoint({r.x, r.y + r.height, 0.0f}),
            node()->TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            node()->TransformPoint({r.x + r.width, r.y, 0.0f})};
}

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
    const Vec3 local = node()->InverseTransformPoint({screen.x, screen.y, node()->position().z});
    return rect().Contains(local.xy());
}

}  // namespace platform
