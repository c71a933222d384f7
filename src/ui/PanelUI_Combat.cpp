/*
 * Connects the combat panel's widgets to the objects that act on them. Awake subscribes to the
 * name field and the two buttons, and each handler forwards its event to the player manager, the
 * match or the settings popup. The panel keeps no copy of the name: the field itself holds it, and
 * the setter and getter work directly on the field.
 */
#include "ui/PanelUI_Combat.h"

#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "progression/PlayerManager.h"
#include "ui/SettingsPopup.h"

namespace game {

RR_REGISTER_COMPONENT(PanelUI_Combat);

void PanelUI_Combat::Fields(platform::FieldVisitor& f) {
    f("m_PseudoField", m_PseudoField);
    f.Required("m_PlayButton", m_PlayButton, "the play button");
    f("m_SettingsButton", m_SettingsButton);
}

void PanelUI_Combat::Awake() {
    // A widget that is not assigned is skipped, and the others still work.
    if (platform::InputField* field = m_PseudoField.get()) {
        m_EndEditSubscription =
            field->onEndEdit.Subscribe([this](std::string _Text) { OnPseudoChanged(std::move(_Text)); });
    }
    if (platform::Button* button = m_PlayButton.get()) {
        m_PlaySubscription = button->onClick.Subscribe([this] { OnPlayButton(); });
    }
    if (platform::Button* button = m_SettingsButton.get()) {
        m_SettingsSubscription = button->onClick.Subscribe([this] { OnSettingsButton(); });
    }
}

void PanelUI_Combat::SetPseudo(std::string _Pseudo) {
    if (platform::InputField* field = m_PseudoField.get()) {
        field->SetTextWithoutNotify(std::move(_Pseudo));
    }
}

std::string PanelUI_Combat::GetPseudo() const {
    // Without a field the result is empty, the same as for a field left blank.
    return m_PseudoField ? m_PseudoField->text() : std::string();
}

int PanelUI_Combat::GetCharacterLimit() const {
    return m_PseudoField ? m_PseudoField->characterLimit() : 0;
}

void PanelUI_Combat::OnPseudoChanged(std::string _Pseudo) {
    // The target is looked up at each event, here and in the button handlers, so none is kept
    // between events; if it does not exist, the event is dropped.
    if (PlayerManager* player = PlayerManager::Instance(world())) {
        player->OnPseudoEdited(_Pseudo);
    }
}

void PanelUI_Combat::OnPlayButton() {
    if (Match* match = Match::Instance(world())) {
        match->OnPlayButton();
    }
}

void PanelUI_Combat::OnSettingsButton() {
    if (SettingsPopup* popup = SettingsPopup::Instance(world())) {
        popup->Show();
    }
}

}  // namespace game
