/*
 * Runs a popup whose header and content are set by the caller and which an OK press hides. It
 * tracks one piece of content through m_ContentTr: setting new content destroys the old, while
 * OnOkButton only hides the popup and leaves the content for the next Show. The scene parts are
 * tested before use, so a popup without a header or a panel still works.
 */
#include "ui/InfoPopup.h"

#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(InfoPopup);

void InfoPopup::Fields(platform::FieldVisitor& f) {
    View<InfoPopup>::Fields(f);
    f("m_HeaderContainer", m_HeaderContainer);
    f("m_HeaderText", m_HeaderText);
    f("m_Container", m_Container);
    f.Required("m_OkButton", m_OkButton, "the OK button");
    f("m_Panel", m_Panel);
    f("m_PopInDuration", m_PopInDuration);
    f("m_PopInCurve", m_PopInCurve);
}

void InfoPopup::Awake() {
    View<InfoPopup>::Awake();
    if (platform::Button* button = m_OkButton.get()) {
        m_OkSubscription = button->onClick.Subscribe([this] { OnOkButton(); });
    }
}

void InfoPopup::EnableHeader(bool _Enable) {
    if (platform::Node* header = m_HeaderContainer.get()) {
        header->SetActive(_Enable);
    }
}

void InfoPopup::SetHeaderText(std::string _Header) {
    if (platform::Text* text = m_HeaderText.get()) {
        text->SetText(std::move(_Header));
    }
}

platform::Node* InfoPopup::SetContentNode(const platform::Prefab* _ContentPrefab, platform::Vec2 _Offset) {
    if (platform::RectTransform* current = m_ContentTr.get()) {
        platform::Destroy(current->node());
    }
    // Cleared before the early returns below, so that after a null template or a failed clone
    // GetContent returns nullptr and not the node just destroyed.
    m_ContentTr = nullptr;
    if (_ContentPrefab == nullptr) {
        return nullptr;
    }
    platform::Node* parent = m_Container ? m_Container->node() : node();
    platform::Node* content = platform::Instantiate(_ContentPrefab, node()->scene(), parent);
    if (content == nullptr) {
        return nullptr;
    }
    content->SetLocalPosition(platform::Vec3{_Offset.x, _Offset.y, 0.0f});
    m_ContentTr = content->GetComponent<platform::RectTransform>();
    return content;
}

platform::Node* InfoPopup::GetContent() const {
    return m_ContentTr ? m_ContentTr->node() : nullptr;
}

void InfoPopup::Show() {
    // Over every other screen, whichever was shown last.
    node()->SetAsLastSibling();
    View<InfoPopup>::Show();
    // The pop-in runs again on each Show, with no delay before it starts.
    if (m_Panel) {
        StartSequence(PopIn::Play(world().time(), m_Panel, 0.0f, m_PopInDuration, m_PopInCurve));
    }
}

void InfoPopup::OnOkButton() {
    Hide();
}

}  // namespace game
