#pragma once

#include <vector>

#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class Button;
class FieldVisitor;
class Image;
class RectTransform;
}  // namespace platform

namespace game {

// One hole in the tutorial's dark overlay. With its button on, the mask takes the tap itself and tells
// the overlay; with it off, a touch in the hole reaches the control beneath. Given a target rectangle,
// it sits on the target's centre every frame, so it follows controls that move or animate.
class TutoMask final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void SetTarget(platform::RectTransform* _Target);
    void EnableButton(bool _Enable);
    bool IsButtonEnabled() const { return m_ButtonEnabled; }
    void OnButtonTap();

    // The hole, in screen pixels.
    platform::Rect GetScreenRect() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Sits on the centre of the target's rectangle, when there is one.
    void FollowTarget();

    std::vector<platform::Ref<platform::Image>> m_Images;
    platform::Ref<platform::Button> m_Button;
    platform::Ref<platform::RectTransform> m_Target;

    bool m_ButtonEnabled = false;
    platform::Subscription m_ButtonSubscription;
};

}  // namespace game
