#pragma once

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

// A short-lived line a weapon slot draws from where its shot came from to the piece it reaches: a dot
// at each end and a stretched line between them, fading out over its life.
class GridGPLink : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Lays the line from `_FromPos` to `_ToPos`, both local to the link's parent, in `_Color`.
    void Init(platform::Color _Color, platform::Vec3 _FromPos, platform::Vec3 _ToPos);
    // Fades the line out over its duration of game time, then destroys it.
    void Play();

private:
    platform::Sequence FadeSequence();
    void SetAlpha(float _Alpha);

    platform::Ref<platform::SpriteRenderer> m_FromDot;
    platform::Ref<platform::SpriteRenderer> m_ToDot;
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    float m_Duration = 0.3f;
    platform::Curve m_AlphaCurve;
};

}  // namespace game
