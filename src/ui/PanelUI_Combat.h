#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "platform/ui/InputField.h"
#include "ui/PanelUI.h"

namespace platform {
class Button;
class FieldVisitor;
class InputField;
}  // namespace platform

namespace game {

// The menu's combat panel: the play button, the player's editable name and the settings button.
class PanelUI_Combat final : public PanelUI {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Writes the name into the field (no edit event).
    void SetPseudo(std::string _Pseudo);
    std::string GetPseudo() const;
    // The field's character limit (0: none).
    int GetCharacterLimit() const;
    // The field's end of editing: forwarded to the player manager.
    void OnPseudoChanged(std::string _Pseudo);
    // Starts the next match.
    void OnPlayButton();
    // Opens the settings popup.
    void OnSettingsButton();

    platform::InputField* GetPseudoField() const { return m_PseudoField.get(); }

protected:
    void Awake() override;

private:
    platform::Ref<platform::InputField> m_PseudoField;
    platform::Ref<platform::Button> m_PlayButton;
    platform::Ref<platform::Button> m_SettingsButton;

    platform::Subscription m_EndEditSubscription;
    platform::Subscription m_PlaySubscription;
    platform::Subscription m_SettingsSubscription;
};

}  // namespace game
