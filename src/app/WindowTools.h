#pragma once

#include <string>

#include "app/ContentReloader.h"

namespace platform {
class World;
}

namespace app {

class SessionRecorder;

// The keys a developer has in the window: F2 writes a report folder (BugReport) and floats "Report
// saved"; F5 reloads the content (ContentReloader), as --watch-content does on every change on disk.
// The window's steps go into the recording.
class WindowTools {
public:
    WindowTools(platform::World& world, SessionRecorder& recorder, const std::string& firstScene,
                bool watchContent);

    // How far a frame's real time may be from the frame rate's and still step exactly one frame.
    static constexpr float c_SnapSeconds = 0.002f;

    // The window's step, noted in the recording. A frame on time steps exactly one frame of the game's
    // frame rate (1/60 s when it sets none): the timer's jitter is not the game's, and a recording then
    // needs a step line only where the pace really changed. What that leaves out is carried over, so the
    // game's clock never strays more than c_SnapSeconds from the real one.
    float Step(float elapsed);
    // After each frame: the keys of the frame, the watch, a waiting content swap.
    void AfterFrame();

private:
    platform::World& m_World;
    SessionRecorder& m_Recorder;
    ContentReloader m_Reloader;
    bool m_Watch;
    float m_Carried = 0.0f;
};

}  // namespace app
