#pragma once

#include <cstddef>

#include "platform/input/Recording.h"

namespace platform {
class World;
}

namespace app {

class ContentReloader;

// Plays a recording's events into a World: before each frame, the events of that frame go to its Input
// (and its screen, its scene loads and content reloads where the recording has them), and the frame
// steps the recorded time.
class Replayer {
public:
    // The step of a recording that names none (a headless run's).
    static constexpr float c_DefaultStep = 1.0f / 60.0f;

    // `reloader` (may be null) makes the recording's content reloads.
    Replayer(platform::World& world, platform::Recording recording, ContentReloader* reloader);

    // Feeds the coming frame's events; returns the time the frame steps.
    float BeforeFrame();
    // Every recorded frame has been stepped.
    bool done() const;
    const platform::Recording& recording() const { return m_Recording; }

private:
    platform::World& m_World;
    platform::Recording m_Recording;
    ContentReloader* m_Reloader;
    std::size_t m_Next = 0;
    float m_Step = c_DefaultStep;
};

}  // namespace app
