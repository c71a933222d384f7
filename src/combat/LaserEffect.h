#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class FieldVisitor;
class Node;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A beam from a (possibly moving) source to a point that fades out along its alpha curve over
// `m_Duration` seconds of game time, then removes itself.
class LaserEffect final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(platform::Node* _FromTr, platform::Vec3 _ToPos);
    bool IsPlaying() const { return m_IsPlaying; }

protected:
    void LateUpdate() override;

private:
    void Place();
    platform::Sequence Fade();

    platform::Ref<platform::SpriteRenderer> m_ToDot;
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    float m_Duration = 0.3f;
    platform::Curve m_AlphaCurve;

    bool m_IsPlaying = false;
    platform::Ref<platform::Node> m_FromTr;
    platform::Vec3 m_FromPos{};
    platform::Vec3 m_ToPos{};
};

}  // namespace game
