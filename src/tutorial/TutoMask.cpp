#include "tutorial/TutoMask.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutoView.h"

namespace game {

RR_REGISTER_COMPONENT(TutoMask);

void TutoMask::Validate(platform::ContentErrors& errors) const {
    // A mask over a control takes the tap through its button: without one the guided step waits for ever.
    if (!m_Button) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Button"), "must name the mask's Button");
    }
    // The hole is its rectangle: the overlay places it on its target and a tap lands in it through the
    // images it turns on for the tap.
    if (GetComponent<platform::RectTransform>() == nullptr) {
        errors.Add(platform::ContentErrors::Where(*this, ""),
                   "the mask's node needs a RectTransform, the hole a tap lands in");
    }
    bool anyImage = false;
    for (const platform::Ref<platform::Image>& image : m_Images) {
        anyImage = anyImage || static_cast<bool>(image);
    }
    if (!anyImage) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Images"),
                   "must name an Image, the part of the mask a tap lands on");
    }
}

void TutoMask::Fields(platform::FieldVisitor& f) {
    f("m_Images", m_Images);
    f("m_Button", m_Button);
    f("m_Target", m_Target);
}

void TutoMask::Awake() {
    if (platform::Button* button = m_Button.get()) {
        m_ButtonSubscription = button->onClick.Subscribe([this] { OnButtonTap(); });
    }
    // A fresh mask lets touches through until it is told otherwise.
    EnableButton(m_ButtonEnabled);
}

void TutoMask::SetTarget(platform::RectTransform* _Target) {
    m_Target = _Target;
    FollowTarget();
}

void TutoMask::EnableButton(bool _Enable) {
    m_ButtonEnabled = _Enable;
    for (const platform::Ref<platform::Image>& image : m_Images) {
        if (platform::Image* i = image.get()) {
            i->SetRaycastTarget(_Enable);
        }
    }
    if (platform::Button* button = m_Button.get()) {
        button->SetInteractable(_Enable);
    }
}

void TutoMask::OnButtonTap() {
    TutoView* view = node()->GetComponentInParent<TutoView>();
    if (view == nullptr) {
        view = TutoView::Instance(world());
    }
    if (view != nullptr) {
        view->OnMaskButton();
    }
}

platform::Rect TutoMask::GetScreenRect() const {
    const platform::RectTransform* rt = GetComponent<platform::RectTransform>();
    return rt != nullptr ? rt->screenRect() : platform::Rect{};
}

void TutoMask::LateUpdate() {
    FollowTarget();
}

void TutoMask::FollowTarget() {
    const platform::RectTransform* target = m_Target.get();
    if (target == nullptr) {
        return;
    }
    const auto corners = target->GetWorldCorners();
    const platform::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    node()->SetPosition({centre.x, centre.y, node()->position().z});
}

}  // namespace game
