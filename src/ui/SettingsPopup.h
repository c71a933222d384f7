#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace platform {
class Button;
class FieldVisitor;
class Toggle;
}  // namespace platform

namespace game {

// The settings popup opened from the combat panel: Sound, Music and haptics switches and a close button.
// Each switch shows the stored setting when the popup is created; only a player's flip writes it back.
class SettingsPopup final : public View<SettingsPopup> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The switches' changes: once the popup has started, each turns its feedback on or off (and
    // stores it): sound effects, music, haptics.
    void OnSoundStatusChanged(bool _Value);
    void OnMusicStatusChanged(bool _Value);
    void OnVibrationStatusChanged(bool _Value);
    void OnCloseButton();

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Ref<platform::Toggle> m_SoundToggle;
    platform::Ref<platform::Toggle> m_MusicToggle;
    platform::Ref<platform::Toggle> m_VibrationToggle;
    platform::Ref<platform::Button> m_CloseButton;
    bool m_Initialized = false;

    platform::Subscription m_SoundSubscription;
    platform::Subscription m_MusicSubscription;
    platform::Subscription m_ToggleSubscription;
    platform::Subscription m_CloseSubscription;
};

}  // namespace game
