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

    // The window's step: noted in the recording, taken as it is.
    float Step(float elapsed);
    // After each frame: the keys of the frame, the watch, a waiting content swap.
    void AfterFrame();

private:
    platform::World& m_World;
    SessionRecorder& m_Recorder;
    ContentReloader m_Reloader;
    bool m_Watch;
};

}  // namespace app
