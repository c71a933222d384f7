#pragma once

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Sprite;

enum class SelectableTransition { None, ColorTint, SpriteSwap };
RR_ENUM_NAMES(SelectableTransition, None, ColorTint, SpriteSwap)

// How a widget looks in each state: tints multiplied into its graphic, or sprites swapped into its image.
struct SelectableLook {
    Color m_NormalColor = Color::White();
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* m_PressedSprite = nullptr;
    const Sprite* m_DisabledSprite = nullptr;
    void Fields(FieldVisitor& f);
};

// The base of widgets the player presses (buttons, toggles, input fields): interactable or not, showing
// normal, pressed and disabled looks on its target graphic. Each press and release of an interactable one
// is told to the World's UiSystem (onButtonPressed, onButtonReleased), so feedback hooks in once.
class Selectable : public Component, public PointerHandler {
public:
    void Fields(FieldVisitor& f) override;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself and under canvas groups that all are.
    bool IsInteractable() const;
    bool isPressed() const { return m_Pressed; }
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    SelectableTransition transition() const { return m_Transition; }
    void SetTransition(SelectableTransition t) { m_Transition = t; }
    SelectableLook& look() { return m_Look; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Puts the look of the current state on the target graphic.
    void RefreshLook();

private:
    bool m_Interactable = true;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    Ref<Graphic> m_TargetGraphic;
    SelectableLook m_Look;
    bool m_Pressed = false;
};

}  // namespace platform
