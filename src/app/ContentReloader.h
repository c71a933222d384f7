#pragma once

#include <cstdint>
#include <string>

namespace platform {
class InputRecorder;
class World;
}  // namespace platform

namespace app {

// Content edited while the game runs (F5, --watch-content). A request checks the content folder as
// --check-content does; when that passes, the content is swapped at the next safe point (outside a
// match, at its menu or at a round setup; never mid-fight): every loaded data asset takes its file's
// values in place, and outside a match the scene is rebuilt. When the check fails, its lines go to the
// debug overlay (F1) and the content in use stays. The save and the match are kept either way.
class ContentReloader {
public:
    // Frames between two looks at the folder's modification times.
    static constexpr int c_WatchFrames = 30;

    // `recorder` (may be null) notes each swap, so a replay makes it at the same frame.
    ContentReloader(platform::World& world, std::string firstScene, platform::InputRecorder* recorder);

    // Checks the folder now; true when it passed (a swap then waits for the next safe point).
    bool Request();
    // Every c_WatchFrames calls, looks at the folder's files and their modification times; a change is
    // a request.
    void Watch();
    // After each frame: makes a waiting swap at a safe point.
    void AfterFrame();
    // The swap itself (a replay calls it at its recorded frame).
    void Apply();

    bool pending() const { return m_Pending; }
    // No match is on, or it is at its menu or a round setup.
    static bool AtSafePoint(platform::World& world);

private:
    // What the watch compares: every file's path, size and modification time, hashed.
    uint64_t FolderState() const;

    platform::World& m_World;
    std::string m_FirstScene;
    platform::InputRecorder* m_Recorder;
    bool m_Pending = false;
    int m_WatchCountdown = c_WatchFrames;
    uint64_t m_FolderState = 0;
};

}  // namespace app
