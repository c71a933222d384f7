/*
 * Collects what a bug report needs into one new folder named after the UTC time. Write makes the
 * folder, then adds the recording, the screenshot and the end of the log in that order, and
 * returns at the first failure with `error` set, so files already written stay in the folder.
 */
#include "app/BugReport.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>

#include "app/SessionRecorder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/World.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// "20270102-203512", UTC.
std::string TimeName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool CopyTail(const fs::path& from, const fs::path& to, int lines) {
    std::ifstream in(from, std::ios::binary);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(std::move(line));
        if (static_cast<int>(tail.size()) > lines) {
            tail.pop_front();
        }
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    for (const std::string& line : tail) {
        out << line << '\n';
    }
    // Closing flushes the buffer, so a failed write shows in the stream's state before it is
    // returned.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::optional<fs::path> BugReport::Write(platform::World& world, const SessionRecorder& recorder,
                                         std::string& error) {
    if (world.dataDir().empty()) {
        error = "no data folder to write a report into";
        return std::nullopt;
    }
    const std::string name = TimeName();
    fs::path folder = world.dataDir() / "reports" / name;
    // A second report within the same second gets "-2" after its name, the next "-3", and no
    // earlier report is overwritten.
    for (int n = 2; fs::exists(folder); ++n) {
        folder = world.dataDir() / "reports" / (name + "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (!recorder.Write(folder / "recording.txt", error)) {
        return std::nullopt;
    }
    // With any other renderer, or none, the cast gives null and the report goes on without a
    // screenshot.
    if (const auto* renderer =
            dynamic_cast<const platform::SdlRenderer*>(platform::RenderSystem::Of(world).renderer())) {
        if (!renderer->SaveScreenshot((folder / "screenshot.png").string(), error)) {
            return std::nullopt;
        }
    }
    if (!CopyTail(world.dataDir() / "rigrumble.log", folder / "log.txt", c_LogLines)) {
        error = "cannot write " + (folder / "log.txt").string();
        return std::nullopt;
    }
    return folder;
}

}  // namespace app
