/*
 * Turns pointer presses and the interactable flag into a look on the target graphic and into press
 * and release events on the World's UiSystem. Handlers change m_Pressed or m_Interactable and then
 * call RefreshLook, which works the look out afresh from the current state. LateUpdate repeats
 * that each frame, so a change made elsewhere, such as in a canvas group above, shows without any
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/content/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void SelectableLook::Fields(FieldVisitor& f) {
    f("m_NormalColor", m_NormalColor);
    f("m_PressedColor", m_PressedColor);
    f("m_DisabledColor", m_DisabledColor);
    f("m_PressedSprite", m_PressedSprite);
    f("m_DisabledSprite", m_DisabledSprite);
}

void Selectable::Fields(FieldVisitor& f) {
    f("m_Interactable", m_Interactable);
    f("m_Transition", m_Transition);
    f("m_TargetGraphic", m_TargetGraphic);
    f("m_Look", m_Look);
}

void Selectable::Awake() {
    if (!m_TargetGraphic) {
        m_TargetGraphic = GetComponent<Graphic>();
    }
    RefreshLook();
}

void Selectable::OnDisable() {
    m_Pressed = false;
    RefreshLook();
}

void Selectable::LateUpdate() {
    RefreshLook();
}

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable) {
        m_Pressed = false;
    }
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::EffectAt(node()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        m_Pressed = true;
        RefreshLook();
        UiSystem::Of(world()).onButtonPressed.Raise();
    }
}

// A press that began is always paired with a release event here, even if a canvas group stopped
// the widget being interactable meanwhile. After OnDisable or SetInteractable(false) the press is
// already dropped and nothing is raised.
void Selectable::OnPointerUp(const PointerEventData&) {
    const bool wasPressed = m_Pressed;
    m_Pressed = false;
    RefreshLook();
    if (wasPressed) {
        UiSystem::Of(world()).onButtonReleased.Raise();
    }
}

void Selectable::RefreshLook() {
    Graphic* graphic = m_TargetGraphic.get();
    if (graphic == nullptr) {
        return;
    }
    // Disabled outranks pressed: a held widget whose canvas group turns it off looks disabled
    // though m_Pressed is still true.
    const bool disabled = !IsInteractable();
    if (m_Transition == SelectableTransition::ColorTint) {
        graphic->SetTint(disabled    ? m_Look.m_DisabledColor
                         : m_Pressed ? m_Look.m_PressedColor
                                     : m_Look.m_NormalColor);
    } else if (m_Transition == SelectableTransition::SpriteSwap) {
        // Only an Image has a sprite to swap; another kind of graphic is left as it is.
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            image->SetOverrideSprite(disabled    ? m_Look.m_DisabledSprite
                                     : m_Pressed ? m_Look.m_PressedSprite
                                                 : nullptr);
        }
    }
}

}  // namespace platform
