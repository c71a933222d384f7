/*
 * Keeps the list of registered drawables and draws a World's frame from it. Attach hooks Draw into
 * the World's draw step; Draw then sorts the list through DrawOrder for the main camera and draws
 * the world, the interface pass and the debug overlay, in that order. The sort builds one key per
 * drawable, with a level for each sorting group above it and a last one for the drawable itself.
 * Each drawable stores its own index in the list, and Register and Unregister keep the two in
 * step.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"

namespace platform {

namespace {

// One level of a draw-order key: a sorting group's place, or the drawable's own.
struct SortLevel {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    std::uint64_t serial = 0;  // keeps a group's members together and ties in creation order
};

// Levels run from the outermost group to the drawable's own, and only the first `count` are
// filled. Eight levels leave room for seven groups.
struct SortKey {
    static constexpr std::size_t kMaxLevels = 8;
    std::array<SortLevel, kMaxLevels> levels{};
    std::size_t count = 0;
    Drawable* drawable = nullptr;
};

bool Before(const SortLevel& a, const SortLevel& b) {
    if (a.layer != b.layer) {
        return a.layer < b.layer;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;  // far first
    }
    return a.serial < b.serial;
}

// The first level that differs decides. A drawable of order 100 in a group of order 5 has the
// orders 5, 100 and goes before a loose one of order 6, because 5 against 6 settles it before the
// 100 is looked at.
bool KeyBefore(const SortKey& a, const SortKey& b) {
    const std::size_t n = std::min(a.count, b.count);
    for (std::size_t i = 0; i < n; ++i) {
        if (Before(a.levels[i], b.levels[i])) {
            return true;
        }
        // Neither level being before the other means they are equal, as for two members of one
        // group, and the next level is compared.
        if (Before(b.levels[i], a.levels[i])) {
            return false;
        }
    }
    return a.count < b.count;
}

}  // namespace

RenderSystem::RenderSystem(World& world) : m_World(&world) {}

RenderSystem& RenderSystem::Of(World& world) {
    return world.Extension<RenderSystem>();
}

// A null renderer detaches: the hook stays and Draw returns at once. The flag keeps a later Attach
// from adding a second hook, which would draw each frame twice.
void RenderSystem::Attach(Renderer* renderer) {
    m_Renderer = renderer;
    if (renderer != nullptr && !m_HookInstalled) {
        m_HookInstalled = true;
        m_World->AddHook(World::Hook::Draw, [this](World&) { Draw(); });
    }
}

// The list's order does not matter (the draw order breaks ties by creation serial), so removal swaps
// the last drawable into the hole: both are constant time however many bullets come and go.
void RenderSystem::Register(Drawable* drawable) {
    // A drawable that was never registered has slot 0, which may belong to another, so the pointer
    // in the slot must match too. Registering twice changes nothing.
    if (drawable->m_DrawSlot < m_Drawables.size() && m_Drawables[drawable->m_DrawSlot] == drawable) {
        return;
    }
    drawable->m_DrawSlot = m_Drawables.size();
    m_Drawables.push_back(drawable);
}

void RenderSystem::Unregister(Drawable* drawable) {
    const std::size_t slot = drawable->m_DrawSlot;
    if (slot >= m_Drawables.size() || m_Drawables[slot] != drawable) {
        return;
    }
    // Removing A from A, B, C puts C in slot 0 and leaves C, B. The moved drawable must learn its
    // new slot, or its own removal would later find no match. Removing the last one just writes it
    // onto itself before the pop.
    m_Drawables[slot] = m_Drawables.back();
    m_Drawables[slot]->m_DrawSlot = slot;
    m_Drawables.pop_back();
}

std::vector<Drawable*> RenderSystem::DrawOrder(const Camera& camera) const {
    const Vec3 eye = camera.node()->position();
    const Vec3 forward = camera.node()->rotation() * Vec3::Forward();
    const int defaultLayer = SortingLayers::Of(*m_World).defaultIndex();
    // Depth is the distance along the view direction, not the straight distance: for a camera at z
    // -10 looking along +z, a node at z 5 has depth 15 wherever it lies sideways.
    auto depthOf = [&](const Node* n) { return Dot(n->position() - eye, forward); };

    std::vector<SortKey> keys;
    keys.reserve(m_Drawables.size());
    for (Drawable* d : m_Drawables) {
        if (!d->isActiveAndEnabled()) {
            continue;
        }
        SortKey key;
        key.drawable = d;
        // Sorting groups from the innermost out; reversed below so the outermost comes first.
        std::array<const SortingGroup*, SortKey::kMaxLevels - 1> groups{};
        std::size_t groupCount = 0;
        // The walk starts at the drawable's own node, so a group there counts as well. A disabled
        // group is passed over, and its members sort by the next group out.
        for (const Node* n = d->node(); n != nullptr && groupCount < groups.size(); n = n->parent()) {
            if (const SortingGroup* g = n->GetComponent<SortingGroup>();
                g != nullptr && g->isActiveAndEnabled()) {
                groups[groupCount++] = g;
            }
        }
        // Testing before the decrement lets the unsigned index count down to 0 without wrapping.
        for (std::size_t i = groupCount; i-- > 0;) {
            const SortingGroup* g = groups[i];
            // A negative layer means none was resolved, and the default layer stands in for it.
            // The depth is that of the group's node, the same for all members, so the group stays
            // in one piece.
            key.levels[key.count++] = {g->sortingLayerID() >= 0 ? g->sortingLayerID() : defaultLayer,
                                       g->sortingOrder(), depthOf(g->node()), g->serial()};
        }
        key.levels[key.count++] = {d->sortingLayerID() >= 0 ? d->sortingLayerID() : defaultLayer,
                                   d->sortingOrder(), depthOf(d->node()), d->serial()};
        keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(), KeyBefore);
    std::vector<Drawable*> out;
    out.reserve(keys.size());
    for (const SortKey& k : keys) {
        out.push_back(k.drawable);
    }
    return out;
}

void RenderSystem::Draw() {
    if (m_Renderer == nullptr) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    Renderer& renderer = *m_Renderer;
    Screen& screen = Screen::Of(*m_World);
    // The window size is set before the play column is read for BeginFrame below.
    screen.SetWindowSize(renderer.targetSize());
    if (m_World->input().GetKeyDown(KeyCode::F1)) {
        m_Overlay.Toggle();
    }
    Camera* camera = Camera::MainOf(*m_World);
    // Everything is drawn in the play column; the bars beside it are the letterbox colour.
    renderer.BeginFrame(camera != nullptr ? camera->backgroundColor() : Color::Black(), screen.playColumn(),
                        Screen::kLetterboxColor);
    if (camera != nullptr) {
        for (Drawable* d : DrawOrder(*camera)) {
            d->Draw(renderer, *camera);
        }
    }
    if (m_InterfacePass) {
        m_InterfacePass(renderer);
    }
    // Taken before the overlay and EndFrame, so the draw time covers neither of them.
    const float drawMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Unscaled time keeps the frame rate real and the floated text running out while game time is
    // slowed or stopped.
    m_Overlay.Sample(m_World->time().unscaledDelta(), drawMs);
    const Input& input = m_World->input();
    // The frame of release still counts as held, so the mark also lights up for a press that ends
    // in that frame.
    m_Overlay.Draw(renderer, {m_World->scene().nodeCount(), m_World->haptics().total(),
                              input.pointerPosition(), input.GetPointer() || input.GetPointerUp()});
    renderer.EndFrame();
}

}  // namespace platform
