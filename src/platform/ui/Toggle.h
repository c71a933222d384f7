#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A switch: a click flips `isOn`, shows or hides its mark graphic, shows the node of the state it is in
// (`m_OnState` while on, `m_OffState` while off: a coloured track with the knob right, a grey one with
// the knob left) and raises onValueChanged(isOn).
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    void Fields(FieldVisitor& f) override;

    bool isOn() const { return m_IsOn; }
    // Changes the state and, when it changes, raises onValueChanged.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return m_Graphic.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void ShowMark();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    Ref<Node> m_OnState;
    Ref<Node> m_OffState;
};

}  // namespace platform
