#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class World;
}

namespace app {

class SessionRecorder;

// F2 in the window: a folder a bug report can carry, "reports/<UTC time>/" in the data folder, holding
// the run's recording so far ("recording.txt", which --replay plays), the last frame drawn
// ("screenshot.png") and the log's last lines ("log.txt").
class BugReport {
public:
    static constexpr int c_LogLines = 200;

    // Writes the folder; nothing, with `error` set, when it cannot be written.
    static std::optional<std::filesystem::path> Write(platform::World& world, const SessionRecorder& recorder,
                                                      std::string& error);
};

}  // namespace app
