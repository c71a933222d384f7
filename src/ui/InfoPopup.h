#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "ui/PopIn.h"
#include "ui/View.h"

namespace platform {
class Button;
class FieldVisitor;
class Node;
class Prefab;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The menus' information popup: an optional header, one piece of content cloned from a template
// (a new league, a new weapon) and an OK button that hides it.
class InfoPopup final : public View<InfoPopup> {
public:
    void Fields(platform::FieldVisitor& f) override;
    // Also brings the popup in front of the other screens.
    void Show() override;

    void EnableHeader(bool _Enable);
    void SetHeaderText(std::string _Header);
    // Destroys the current content, clones the template under the content area at the offset and
    // returns the clone's component of class T (nullptr when the template is not set or has none).
    template <class T>
    T* SetContent(const platform::Prefab* _ContentPrefab, platform::Vec2 _Offset) {
        platform::Node* content = SetContentNode(_ContentPrefab, _Offset);
        return content != nullptr ? content->template GetComponent<T>() : nullptr;
    }
    platform::Node* GetContent() const;
    void OnOkButton();

protected:
    void Awake() override;

private:
    platform::Node* SetContentNode(const platform::Prefab* _ContentPrefab, platform::Vec2 _Offset);

    platform::Ref<platform::Node> m_HeaderContainer;
    platform::Ref<platform::Text> m_HeaderText;
    platform::Ref<platform::RectTransform> m_Container;
    platform::Ref<platform::Button> m_OkButton;
    platform::Ref<platform::RectTransform> m_ContentTr;
    // The panel that pops in when the popup shows.
    platform::Ref<platform::Node> m_Panel;
    float m_PopInDuration = 0.25f;
    platform::Curve m_PopInCurve = PopIn::Overshoot();

    platform::Subscription m_OkSubscription;
};

}  // namespace game
