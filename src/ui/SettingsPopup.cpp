#include "ui/SettingsPopup.h"

#include "core/SaveManager.h"
#include "effects/VibrationManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace game {

RR_REGISTER_COMPONENT(SettingsPopup);

void SettingsPopup::Fields(platform::FieldVisitor& f) {
    View<SettingsPopup>::Fields(f);
    f("m_VibrationToggle", m_VibrationToggle);
    f("m_CloseButton", m_CloseButton);
}

void SettingsPopup::Awake() {
    View<SettingsPopup>::Awake();
    if (platform::Toggle* toggle = m_VibrationToggle.get()) {
        m_ToggleSubscription =
            toggle->onValueChanged.Subscribe([this](bool _Value) { OnVibrationStatusChanged(_Value); });
        if (SaveManager* save = SaveManager::Instance(world())) {
            // Raises the change callback, which does nothing before Start.
            toggle->SetIsOn(save->IsVibrationEnabled());
        }
    }
    if (platform::Button* button = m_CloseButton.get()) {
        m_CloseSubscription = button->onClick.Subscribe([this] { OnCloseButton(); });
    }
}

void SettingsPopup::Start() {
    View<SettingsPopup>::Start();
    m_Initialized = true;
}

void SettingsPopup::OnVibrationStatusChanged(bool _Value) {
    if (!m_Initialized) {
        return;
    }
    if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
        vibrations->EnableVibrations(_Value);
    }
}

void SettingsPopup::OnCloseButton() {
    Hide();
}

}  // namespace game
