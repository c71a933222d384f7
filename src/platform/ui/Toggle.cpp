/*
 * Keeps an on/off state and mirrors it in three optional references: a mark graphic and one node
 * for each state. SetIsOnWithoutNotify stores the state and updates them; SetIsOn adds the event
 * and ignores a value that is already set. A click flips the state through SetIsOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace platform {

RR_REGISTER_COMPONENT(Toggle);

void Toggle::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("m_IsOn", m_IsOn);
    f("m_Graphic", m_Graphic);
    f("m_OnState", m_OnState);
    f("m_OffState", m_OffState);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = m_Graphic.get()) {
        mark->SetEnabled(m_IsOn);
    }
    if (Node* on = m_OnState.get()) {
        on->SetActive(m_IsOn);
    }
    if (Node* off = m_OffState.get()) {
        off->SetActive(!m_IsOn);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowMark();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) {
        return;
    }
    // The state and its visuals are settled before the event, so a listener that reads isOn gets
    // the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_IsOn);
    }
}

}  // namespace platform
