#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Canvas;
class Component;
class Graphic;
class InputField;
class Renderer;
class World;

// The interface of one World: its canvases, their layout, their drawing (the draw pass's interface step)
// and the pointer events (frame step 4, through the World's InterfaceEvents hook). Made with the first
// canvas, so headless Worlds click buttons just as windowed ones do.
//
// Each frame: canvases are fitted to the screen and laid out; a press goes to the handler of the topmost
// raycast target under the pointer; while held, that handler gets drags; a release goes to it too, and
// is a click when the topmost handler under the pointer is still the one pressed and every canvas group
// above it is interactable. A press anywhere but on the focused input field ends its editing.
class UiSystem {
public:
    explicit UiSystem(World& world);
    static UiSystem& Of(World& world);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // The root canvases, in drawing order.
    std::vector<Canvas*> DrawOrder() const;

    Vec2Int screenSize() const;
    void Layout();
    // Lays out now unless a pass already ran this frame or is running: a World without a renderer runs
    // none until something reads a rectangle.
    void EnsureLaidOut();
    void Draw(Renderer& renderer);
    // One frame of pointer events (the hook calls it after Layout).
    void ProcessPointer();

    struct Hit {
        Graphic* graphic = nullptr;
        Component* handler = nullptr;  // the PointerHandler component that hears it, or null
    };
    // The topmost raycast target at the screen point and its handler.
    std::optional<Hit> Raycast(Vec2 screen) const;
    bool IsPointerOverUI() const;

    // The handler holding the pointer, or null.
    Component* pressed() const { return m_Pressed.get(); }
    InputField* focused() const;
    // Gives `field` the keyboard (null takes it away), ending the previous field's editing.
    void SetFocus(InputField* field);

    // Every button and switch of the World, as the player touches it: pressed down, let go after a
    // press, and a tap refused by a button that is not interactable. The game's feedback (sounds) hooks here
    // once for all buttons.
    Event<> onButtonPressed;
    Event<> onButtonReleased;
    Event<> onButtonRefused;

private:
    World* m_World;
    std::vector<Canvas*> m_Canvases;
    Ref<Component> m_Pressed;
    PointerEventData m_PressData;
    Ref<InputField> m_Focused;
    int64_t m_LaidOutFrame = -1;
    bool m_InLayout = false;
};

}  // namespace platform
