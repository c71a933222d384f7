/*
 * Runs the interface of a World from two callbacks: a hook that handles pointer events and a pass
 * that draws. Both lay the canvases out first, except that the hook leaves layout to the first
 * reader when there is no renderer. Layout, drawing and raycasts share DrawOrder, raycasts walking
 * it backwards so that what is drawn last is hit first. ProcessPointer keeps the pressed handler
 * between frames to route drags, releases and clicks.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace platform {

namespace {

// The pointer handler on the node or the nearest above it.
Component* HandlerFor(const Node* node) {
    // On each node the first enabled handler in component order wins; disabled ones are passed
    // over and the search goes on upwards.
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        for (const auto& component : n->components()) {
            if (component->enabled() && dynamic_cast<PointerHandler*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(Component* c) {
    return c != nullptr ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : m_World(&world) {
    world.AddHook(World::Hook::InterfaceEvents, [this](World& w) {
        // Without a renderer nothing shows the layout: it waits until something reads a rectangle.
        if (RenderSystem::Of(w).renderer() != nullptr) {
            Layout();
        }
        ProcessPointer();
    });
    RenderSystem::Of(world).SetInterfacePass([this](Renderer& renderer) {
        // Laid out again here, so changes made since the pointer events show in the same frame.
        Layout();
        Draw(renderer);
    });
}

UiSystem& UiSystem::Of(World& world) {
    return world.Extension<UiSystem>();
}

// The list holds raw pointers, so a canvas must be unregistered before it goes away. Registering
// twice has no effect.
void UiSystem::Register(Canvas* canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end()) {
        m_Canvases.push_back(canvas);
    }
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(m_Canvases, canvas);
}

std::vector<Canvas*> UiSystem::DrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : m_Canvases) {
        if (c->isActiveAndEnabled() && !c->isNested()) {
            out.push_back(c);
        }
    }
    // Equal sorting orders fall back to the serial, which keeps the order the same from call to
    // call.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder()
                                                      : a->serial() < b->serial();
    });
    return out;
}

Vec2Int UiSystem::screenSize() const {
    return Screen::Of(*m_World).pixelSize();
}

void UiSystem::Layout() {
    // Only the outermost call clears m_InLayout at the end; a nested one leaves it set, so
    // EnsureLaidOut stays quiet until the whole pass is over.
    const bool outer = !m_InLayout;
    m_InLayout = true;
    m_LaidOutFrame = m_World->time().frame();
    const Vec2Int screen = screenSize();
    for (Canvas* c : DrawOrder()) {
        c->Layout(screen);
    }
    m_InLayout = !outer;
}

void UiSystem::EnsureLaidOut() {
    if (!m_InLayout && m_LaidOutFrame != m_World->time().frame()) {
        Layout();
    }
}

void UiSystem::Draw(Renderer& renderer) {
    for (Canvas* c : DrawOrder()) {
        c->Draw(renderer);
    }
}

// The first canvas hit from the top ends the search even when no handler is found, so a plain
// graphic still covers the canvases below it.
std::optional<UiSystem::Hit> UiSystem::Raycast(Vec2 screen) const {
    const std::vector<Canvas*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Graphic* g = (*it)->Raycast(screen)) {
            return Hit{g, HandlerFor(g->node())};
        }
    }
    return std::nullopt;
}

bool UiSystem::IsPointerOverUI() const {
    return Raycast(m_World->input().pointerPosition()).has_value();
}

InputField* UiSystem::focused() const {
    return m_Focused.get();
}

void UiSystem::SetFocus(InputField* field) {
    InputField* previous = m_Focused.get();
    if (previous == field) {
        return;
    }
    // Stored before EndEdit runs, so code called from there already sees the new focus.
    m_Focused = field;
    if (previous != nullptr) {
        previous->EndEdit();
    }
    m_World->input().SetTextInputActive(field != nullptr);
}

void UiSystem::ProcessPointer() {
    const Input& input = m_World->input();
    const Vec2 position = input.pointerPosition();
    if (input.GetPointerDown()) {
        const std::optional<Hit> hit = Raycast(position);
        Component* handler = hit ? hit->handler : nullptr;
        // Pressing the focused field itself keeps its editing; a press on another handler or on
        // nothing ends it before the new handler hears the press.
        if (InputField* field = m_Focused.get(); field != nullptr && field != handler) {
            SetFocus(nullptr);
        }
        m_Pressed = handler;
        m_PressData = {position, position};
        if (PointerHandler* h = AsHandler(handler)) {
            h->OnPointerDown(m_PressData);
        }
    } else if (input.GetPointer()) {
        if (PointerHandler* h = AsHandler(m_Pressed.get())) {
            m_PressData.position = position;
            h->OnDrag(m_PressData);
        }
    }
    // Tested apart from the press above, so a press and release within one frame are both
    // delivered.
    if (input.GetPointerUp()) {
        Component* pressed = m_Pressed.get();
        // Cleared before the handler runs, so pressed() is already null during OnPointerUp.
        m_Pressed = nullptr;
        m_PressData.position = position;
        if (PointerHandler* h = AsHandler(pressed)) {
            h->OnPointerUp(m_PressData);
            // The handler may have gone during its own release.
            if (pressed->IsDestroyed()) {
                return;
            }
            // Cast anew after OnPointerUp, as the handler may have moved, hidden or disabled
            // things. Dragging off and back on before letting go still clicks.
            const std::optional<Hit> hit = Raycast(position);
            if (hit && hit->handler == pressed && pressed->isActiveAndEnabled() &&
                CanvasGroup::EffectAt(pressed->node()).interactable) {
                h->OnPointerClick(m_PressData);
            }
        }
    }
}

}  // namespace platform
