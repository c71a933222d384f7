/*
 * Lays out, draws and hit-tests one interface tree. Enabling registers the canvas with the world's
 * UiSystem and lays it out at once; disabling or destroying it undoes the registration. Draw and
 * Raycast walk the nodes in the same order and inherit state through the same Enter(), so the last
 * graphic hit is the one drawn on top, and a mask limits clicks just as it limits drawing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(Canvas);

namespace {

// No clip means unbounded, so the first mask's rectangle is taken whole.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    const Vec2 lo{std::max(a->x, b.x), std::max(a->y, b.y)};
    const Vec2 hi{std::min(a->max().x, b.max().x), std::min(a->max().y, b.max().y)};
    // Rectangles that do not meet give an empty result, not a negative size: spans 0 to 10 and 20
    // to 30 give lo 20 and hi 10, and hi is raised to 20.
    return Rect::FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// The canvas groups and mask of one node, applied to what the nodes above handed down.
struct NodeState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

// Takes the state by value, so what one node changes reaches its children but not its siblings.
// With 0.5 from above, a group of alpha 0.5 gives 0.25, or 0.5 if it ignores its parents. Such a
// group also discards what earlier groups on the same node added, but the clip stays.
NodeState Enter(const Node* n, NodeState state) {
    for (const auto& component : n->components()) {
        if (!component->enabled()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        } else if (dynamic_cast<const RectMask2D*>(component.get()) != nullptr) {
            if (const RectTransform* rt = n->GetComponent<RectTransform>()) {
                state.clip = Intersect(state.clip, rt->screenRect());
            }
        }
    }
    return state;
}

void DrawTree(const Node* n, Renderer& renderer, const NodeState& above) {
    if (!n->activeSelf()) {
        return;
    }
    const NodeState state = Enter(n, above);
    // The renderer's clip is touched only where a mask changes it, and is put back after the
    // children so that the next sibling draws under the old one.
    const bool clipped = state.clip != above.clip;
    if (clipped) {
        renderer.SetClip(state.clip);
    }
    // Zero alpha skips this node's own graphics but not its children: a group further down may
    // ignore its parents and be visible again.
    if (state.alpha > 0.0f) {
        for (const auto& component : n->components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get());
                graphic != nullptr && graphic->enabled()) {
                graphic->DrawUi(renderer, state.alpha);
            }
        }
    }
    for (const Node* child : n->children()) {
        DrawTree(child, renderer, state);
    }
    if (clipped) {
        renderer.SetClip(above.clip);
    }
}

void HitTree(const Node* n, Vec2 point, const NodeState& above, Graphic*& best) {
    if (!n->activeSelf()) {
        return;
    }
    const NodeState state = Enter(n, above);
    // Clips only shrink on the way down, so a point outside this one cannot hit anything below
    // either.
    if (state.clip && !state.clip->Contains(point)) {
        return;
    }
    // As with alpha in DrawTree, the children are still visited, since a group below may turn
    // blocking back on.
    if (state.blocksRaycasts) {
        for (const auto& component : n->components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget() &&
                graphic->HitTest(point)) {
                // A later hit replaces an earlier one because it is drawn later, and so lies on
                // top.
                best = graphic;
            }
        }
    }
    for (const Node* child : n->children()) {
        HitTree(child, point, state, best);
    }
}

}  // namespace

Canvas::Canvas() : m_Serial(Drawable::NextSerial()) {}

Canvas::~Canvas() {
    // Covers a canvas destroyed while still registered, so that the UiSystem keeps no pointer to
    // it.
    if (m_Registered && node() != nullptr) {
        if (UiSystem* ui = node()->scene().world().FindExtension<UiSystem>()) {
            ui->Unregister(this);
        }
    }
}

void Canvas::Fields(FieldVisitor& f) {
    f("m_ReferenceResolution", m_ReferenceResolution);
    f("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
    f("m_SortingOrder", m_SortingOrder);
}

void Canvas::Awake() {
    // Layout() does nothing without a RectTransform, so one is added when the content brings none.
    if (GetComponent<RectTransform>() == nullptr) {
        node()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    if (!m_Registered) {
        UiSystem& ui = UiSystem::Of(node()->scene().world());
        ui.Register(this);
        m_Registered = true;
        Layout(ui.screenSize());
    }
}

void Canvas::OnDisable() {
    if (m_Registered) {
        UiSystem::Of(node()->scene().world()).Unregister(this);
        m_Registered = false;
    }
}

bool Canvas::isNested() const {
    for (const Node* n = node()->parent(); n != nullptr; n = n->parent()) {
        if (n->GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// Blends the two ratios as logarithms, so that twice as wide and half as high cancel out at a
// match of 0.5. A 2160 × 1920 screen against 1080 × 1920 has logs 1 and 0, which gives 2^0.5,
// about 1.41. Sizes of zero or less have no usable logarithm and give 1.
float Canvas::ScaleFactorFor(Vec2Int screen) const {
    if (screen.x <= 0 || screen.y <= 0 || m_ReferenceResolution.x <= 0.0f ||
        m_ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(static_cast<float>(screen.x) / m_ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / m_ReferenceResolution.y);
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout(Vec2Int screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    if (!isNested()) {
        m_ScaleFactor = ScaleFactorFor(screen);
        // The root's rectangle is the screen in canvas units, its pivot on the screen's centre (through
        // whatever plain nodes hold the canvas).
        const Vec3 centre{static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f,
                          node()->position().z};
        const Node* parent = node()->parent();
        const Vec3 local = parent != nullptr ? parent->InverseTransformPoint(centre) : centre;
        const Vec3 scale{m_ScaleFactor, m_ScaleFactor, 1.0f};
        // Scale and rotation are written only when they differ, so a repeated layout does not
        // touch an unchanged node.
        if (node()->localScale() != scale) {
            node()->SetLocalScale(scale);
        }
        if (node()->localRotation() != Quat::Identity()) {
            node()->SetLocalRotation(Quat::Identity());
        }
        // Dividing by the scale gives the size in canvas units: at the default settings a 1080 ×
        // 2400 screen has scale 1.118 and a rectangle of about 966 × 2147.
        rt->SetDrivenPlacement({0.5f, 0.5f}, local.xy(), screen.ToVec2() / m_ScaleFactor);
        rt->LayoutTree();
    } else {
        // A nested canvas is not fitted to the screen, and its m_ScaleFactor keeps the value it
        // had.
        rt->LayoutTree();
    }
}

void Canvas::Draw(Renderer& renderer) const {
    DrawTree(node(), renderer, {});
    renderer.SetClip(std::nullopt);
}

Graphic* Canvas::Raycast(Vec2 screen) const {
    Graphic* best = nullptr;
    HitTree(node(), screen, {}, best);
    return best;
}

}  // namespace platform
