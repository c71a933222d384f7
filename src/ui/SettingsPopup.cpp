/*
 * Ties three switches to the stored settings and to the managers that apply them. Awake subscribes
 * to each switch and then sets it from the SaveManager; Start sets m_Initialized, and from then on
 * a flip goes through its handler to the SoundManager or VibrationManager. Before that the
 * handlers return at once, so filling in the switches changes no setting.
 */
#include "ui/SettingsPopup.h"

#include "core/SaveManager.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace game {

RR_REGISTER_COMPONENT(SettingsPopup);

void SettingsPopup::Fields(platform::FieldVisitor& f) {
    View<SettingsPopup>::Fields(f);
    f("m_SoundToggle", m_SoundToggle);
    f("m_MusicToggle", m_MusicToggle);
    f("m_VibrationToggle", m_VibrationToggle);
    f("m_CloseButton", m_CloseButton);
}

void SettingsPopup::Awake() {
    View<SettingsPopup>::Awake();
    SaveManager* save = SaveManager::Instance(world());
    // Each switch raises its change callback as it is set, which does nothing before Start.
    if (platform::Toggle* toggle = m_SoundToggle.get()) {
        m_SoundSubscription =
            toggle->onValueChanged.Subscribe([this](bool _Value) { OnSoundStatusChanged(_Value); });
        toggle->SetIsOn(save == nullptr || save->IsSoundEnabled());
    }
    if (platform::Toggle* toggle = m_MusicToggle.get()) {
        m_MusicSubscription =
            toggle->onValueChanged.Subscribe([this](bool _Value) { OnMusicStatusChanged(_Value); });
        toggle->SetIsOn(save == nullptr || save->IsMusicEnabled());
    }
    if (platform::Toggle* toggle = m_VibrationToggle.get()) {
        m_ToggleSubscription =
            toggle->onValueChanged.Subscribe([this](bool _Value) { OnVibrationStatusChanged(_Value); });
        // Unlike the other two, which are set to on, this switch keeps the state it already has
        // when there is no save manager.
        if (save != nullptr) {
            toggle->SetIsOn(save->IsVibrationEnabled());
        }
    }
    if (platform::Button* button = m_CloseButton.get()) {
        m_CloseSubscription = button->onClick.Subscribe([this] { OnCloseButton(); });
    }
}

void SettingsPopup::Start() {
    View<SettingsPopup>::Start();
    // Set in Start because Awake's own SetIsOn calls must still find it false.
    m_Initialized = true;
}

void SettingsPopup::OnSoundStatusChanged(bool _Value) {
    // Without this check, showing a stored value in Awake would send it back to the SoundManager
    // as if the player had chosen it.
    if (!m_Initialized) {
        return;
    }
    if (SoundManager* sounds = SoundManager::Instance(world())) {
        sounds->EnableSound(_Value);
    }
}

void SettingsPopup::OnMusicStatusChanged(bool _Value) {
    if (!m_Initialized) {
        return;
    }
    if (SoundManager* sounds = SoundManager::Instance(world())) {
        sounds->EnableMusic(_Value);
    }
}

void SettingsPopup::OnVibrationStatusChanged(bool _Value) {
    if (!m_Initialized) {
        return;
    }
    // With no manager the flip moves the switch and nothing else.
    if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
        vibrations->EnableVibrations(_Value);
    }
}

void SettingsPopup::OnCloseButton() {
    Hide();
}

}  // namespace game
