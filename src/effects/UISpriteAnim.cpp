/*
 * Shows a list of pictures on an interface image, one timed step after another. Play checks that
 * there are frames and starts the PlayFrames sequence, which runs until its single pass ends or
 * Stop cancels it. OnEnable calls Play when the content asks for it.
 */
#include "effects/UISpriteAnim.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace game {

RR_REGISTER_COMPONENT(UISpriteAnim);

void UISpriteAnim::Fields(platform::FieldVisitor& f) {
    f("m_Image", m_Image);
    f("m_PlayOnEnable", m_PlayOnEnable);
    f("m_Frames", m_Frames);
    f("m_Duration", m_Duration);
    f("m_Loop", m_Loop);
}

void UISpriteAnim::Validate(platform::ContentErrors& errors) const {
    if (!m_Image) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Image"),
                   "must name the image that shows the frames");
    }
    if (m_Frames.empty()) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Frames"), "needs at least one frame");
    }
    if (m_Duration <= 0.0f) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Duration"), "must be above 0");
    }
}

void UISpriteAnim::OnEnable() {
    if (m_PlayOnEnable) {
        Play();
    }
}

void UISpriteAnim::Play() {
    if (m_Frames.empty()) {
        // A looping sequence over no frames would never wait, and a single pass has nothing to show.
        platform::Log::Error("UISpriteAnim on " + node()->name() + ": no frames to play");
        return;
    }
    StartSequence(PlayFrames());
}

void UISpriteAnim::Stop() {
    StopAllSequences();
}

platform::Sequence UISpriteAnim::PlayFrames() {
    // Worked out once per run, so a later change of m_Duration waits for the next Play. Four
    // frames over 1 s give 0.25 s each; Play has already ruled out zero frames.
    const float frameDuration = m_Duration / static_cast<float>(m_Frames.size());
    size_t i = 0;
    while (true) {
        // Without an image the timing still runs on.
        if (platform::Image* image = m_Image.get()) {
            image->SetSprite(m_Frames[i]);
        }
        co_await platform::RealSeconds(frameDuration);
        // Advancing after the wait gives the last frame its full time too.
        if (++i >= m_Frames.size()) {
            if (!m_Loop) {
                co_return;
            }
            i = 0;
        }
    }
}

}  // namespace game
