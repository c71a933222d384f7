#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
class ContentErrors;
class FieldVisitor;
class SpriteRenderer;
}  // namespace platform

namespace game {

// One layer of an endless background. After every update of the frame the layer moves with the main
// camera by its amount of parallax (1: infinitely far, it moves with the camera; 0: it stays in place),
// and whenever the camera has travelled half a repeat length past the layer's base, the base leaps a
// whole repeat length (repeat factor x the sprite's width) in that direction, from the next frame on.
// A sprite whose picture repeats every repeat length therefore never shows an edge.
class ParallaxEffect final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    float GetStartingPos() const { return m_StartingPos; }
    float GetSpriteLength() const { return m_SpriteLength; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Editor-set.
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    float m_AmountOfParallax = 0.0f;
    float m_RepeatFactor = 1.0f;

    platform::Ref<platform::Camera> m_Camera;
    float m_StartingPos = 0.0f;
    float m_SpriteLength = 0.0f;
};

}  // namespace game
