#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Image;
class Sprite;
}  // namespace platform

namespace game {

// A frame-by-frame picture in the interface (a chest that wobbles, a coin that spins), on real time so it
// keeps moving while the game is paused. Each frame shows for the duration divided by the number of
// frames; the sequence loops or ends on its last frame.
class UISpriteAnim final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Starts one more frame sequence (two calls run two, each stepping the image). A list without frames
    // is never played: it logs an error and does nothing.
    void Play();
    // Stops every sequence of the component; the image keeps the frame it shows.
    void Stop();

    const platform::Image* GetImage() const { return m_Image.get(); }

protected:
    void OnEnable() override;

private:
    platform::Sequence PlayFrames();

    // Editor-set.
    platform::Ref<platform::Image> m_Image;
    bool m_PlayOnEnable = true;
    std::vector<const platform::Sprite*> m_Frames;
    float m_Duration = 1.0f;
    bool m_Loop = true;
};

}  // namespace game
