/*
 * Joins two halves into a recording: the start state, captured once in the constructor, and the
 * events m_Events has gathered since. Snapshot combines them on demand with the World's current
 * frame as the end, so it can be taken repeatedly while recording goes on.
 */
#include "app/SessionRecorder.h"

#include <fstream>

#include "app/Version.h"
#include "platform/content/ContentHash.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace app {

SessionRecorder::SessionRecorder(platform::World& world, const std::string& firstScene)
    : m_World(world), m_Events(world.input(), world.time()) {
    m_Start.version = kVersion;
    m_Start.seed = world.options().seed;
    m_Start.contentHash = platform::ContentHash(world.contentDir());
    m_Start.scene = firstScene;
    m_Start.screen = platform::Screen::Of(world).windowSize();
    for (auto& [key, value] : world.store().Pairs()) {
        m_Start.save.push_back({key, std::move(value)});
    }
}

platform::Recording SessionRecorder::Snapshot() const {
    platform::Recording recording = m_Start;
    recording.events = m_Events.events();
    recording.endFrame = m_World.time().frame();
    return recording;
}

bool SessionRecorder::Write(const std::filesystem::path& file, std::string& error) const {
    const std::string text = Snapshot().Write();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so the check below catches a failed open, a failed write
    // and an error that shows only at the flush.
    out.close();
    if (!out) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
