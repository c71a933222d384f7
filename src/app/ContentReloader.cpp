/*
 * Swaps edited content into a running World in two stages: a check that can run at any moment, and
 * a swap held back until the match can take new values. Watch compares a hash of the folder with
 * the last one and calls Request when they differ; a passing Request sets m_Pending, and
 * AfterFrame turns that into Apply once AtSafePoint agrees. Apply tests neither the content nor
 * the moment, so its caller answers for both.
 */
#include "app/ContentReloader.h"

#include <filesystem>
#include <functional>

#include "app/AppOptions.h"
#include "core/FSMManager.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/Resources.h"
#include "platform/input/InputRecorder.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace app {

namespace fs = std::filesystem;

ContentReloader::ContentReloader(platform::World& world, std::string firstScene,
                                 platform::InputRecorder* recorder)
    : m_World(world), m_FirstScene(std::move(firstScene)), m_Recorder(recorder) {
    // The folder as it stands now is the baseline; with the field's initial 0 the first look would
    // take untouched content for an edit.
    m_FolderState = FolderState();
}

bool ContentReloader::Request() {
    const platform::ContentErrors errors =
        platform::CheckContent(m_World.contentDir(), m_FirstScene, nullptr, kGameStarters);
    platform::DebugOverlay& overlay = platform::RenderSystem::Of(m_World).debugOverlay();
    if (!errors.empty()) {
        for (const std::string& line : errors.lines()) {
            m_World.logger().Warning(line);
        }
        m_World.logger().Warning("Content not reloaded: " + std::to_string(errors.size()) +
                                 " problem(s); the content in use stays");
        overlay.SetProblems(errors.lines());
        overlay.Float("Content has " + std::to_string(errors.size()) + " problem(s): F1 shows them", 3.0f);
        // Also drops a swap left waiting by an earlier request: Reload would read the folder as it
        // is now, not as it was when it passed.
        m_Pending = false;
        return false;
    }
    overlay.SetProblems({});
    m_Pending = true;
    if (!AtSafePoint(m_World)) {
        overlay.Float("Content reloads at the next round setup");
    }
    return true;
}

void ContentReloader::Watch() {
    // Counting down from 30, calls 1 to 29 return here and the 30th hashes the folder and starts
    // the count again.
    if (--m_WatchCountdown > 0) {
        return;
    }
    m_WatchCountdown = c_WatchFrames;
    const uint64_t state = FolderState();
    if (state != m_FolderState) {
        // Stored before the check and whatever its result, so a faulty edit is reported once and
        // not at every look.
        m_FolderState = state;
        m_World.logger().Info("Content changed on disk: checking it");
        Request();
    }
}

void ContentReloader::AfterFrame() {
    if (m_Pending && AtSafePoint(m_World)) {
        Apply();
    }
}

void ContentReloader::Apply() {
    m_Pending = false;
    platform::WorldScope scope(m_World);
    m_World.resources().Reload();
    // Outside a match, or at its menu, the screen is built again from the new content; within a match
    // the scene stays (the match lives in it) and reads the new values from here on.
    const game::FSMManager* fsm = game::FSMManager::Instance(m_World);
    if (fsm == nullptr || fsm->CurrentPhase() == game::GamePhase::PREPARATION) {
        m_World.LoadScene(m_World.scene().name());
    }
    if (m_Recorder != nullptr) {
        m_Recorder->NoteReload();
    }
    m_World.logger().Info("Content reloaded from " + m_World.contentDir().string());
    platform::RenderSystem::Of(m_World).debugOverlay().Float("Content reloaded");
}

bool ContentReloader::AtSafePoint(platform::World& world) {
    const game::FSMManager* fsm = game::FSMManager::Instance(world);
    if (fsm == nullptr) {
        return true;
    }
    const game::GamePhase phase = fsm->CurrentPhase();
    return phase == game::GamePhase::PREPARATION || phase == game::GamePhase::ROUND_SETUP;
}

uint64_t ContentReloader::FolderState() const {
    uint64_t state = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_World.contentDir(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        // An error on a single file does not end the walk, because increment sets ec anew before
        // the loop tests it.
        const auto stamp = it->last_write_time(ec).time_since_epoch().count();
        const uint64_t one = std::hash<std::string>{}(it->path().string()) ^
                             (static_cast<uint64_t>(stamp) * 1099511628211ull) ^ (it->file_size(ec) << 17);
        state += one * 0x9e3779b97f4a7c15ull + (one >> 7);  // order-free: directory order may vary
    }
    return state;
}

}  // namespace app
