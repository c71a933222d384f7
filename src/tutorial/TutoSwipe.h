#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class RectTransform;
}  // namespace platform

namespace game {

// A cursor that sweeps from one side of its container to the other and back, to suggest a swipe.
// Purely decorative; the first sweep runs right to left.
class TutoSwipe final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::RectTransform> m_Container;
    platform::Ref<platform::RectTransform> m_Cursor;
    float m_AnimDuration = 1.0f;
    platform::Curve m_AnimCurve = platform::Curve::EaseInOut();
    platform::Vec3 m_LeftPosition;
    platform::Vec3 m_RightPosition;
    bool m_GoRight = false;
    float m_Time = 0.0f;
};

}  // namespace game
