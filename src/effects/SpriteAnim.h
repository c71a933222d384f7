#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A frame-by-frame animation of a scene sprite on game time (exhaust puffs, swaying plants). Enabling
// it shows the first sprite; then, each frame in which more than the frame duration has passed since
// the last change, it shows the next one, back to the first after the last. At most one change a
// frame, so a frame duration below the frame time shows one sprite a frame; a paused game holds it.
// With no sprite (or no renderer) it says so once and leaves the renderer as it is.
class SpriteAnim final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    int GetFrameIndex() const { return m_FrameIndex; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // False (and one error line, the first time) when there is nothing to animate.
    bool CanAnimate();
    void Show();

    // Editor-set.
    platform::Ref<platform::SpriteRenderer> m_SpriteRenderer;
    float m_FrameDuration = 0.1f;
    std::vector<const platform::Sprite*> m_Sprites;

    double m_LastTime = 0.0;
    int m_FrameIndex = 0;
    bool m_Reported = false;
};

}  // namespace game
