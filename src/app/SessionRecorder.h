#pragma once

#include <filesystem>
#include <string>

#include "platform/input/InputRecorder.h"
#include "platform/input/Recording.h"

namespace platform {
class World;
}

namespace app {

// Records a run: made with the World, before its first scene loads, it notes how the run starts (the
// seed, the save's key-value pairs, the content's hash, the build's version, the first scene, the
// screen), and from then on every event the World's Input receives. Snapshot() is the recording so far.
class SessionRecorder {
public:
    SessionRecorder(platform::World& world, const std::string& firstScene);

    platform::InputRecorder& events() { return m_Events; }
    // The recording up to the frames stepped so far.
    platform::Recording Snapshot() const;
    // Writes Snapshot() to `file`; false with `error` set when it cannot.
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    platform::World& m_World;
    platform::Recording m_Start;
    platform::InputRecorder m_Events;
};

}  // namespace app
