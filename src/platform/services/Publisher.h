#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/Event.h"

namespace platform {

struct PublisherOptions {
    // Folder for "analytics.jsonl"; empty means the events stay in memory.
    std::filesystem::path dataDir;
    bool adConsent = true;
    bool analyticsConsent = true;
};

// The publisher's analytics and consent library. Its initialisation finishes on the first frame; level
// events are appended as JSON lines to "analytics.jsonl" and kept in memory.
class Publisher {
public:
    explicit Publisher(const PublisherOptions& options = {});

    // Called once a frame by the World; the first call finishes initialisation and raises onInitialized.
    void Tick();
    bool initialized() const { return m_Initialized; }

    void LevelStarted(int level);
    void LevelFinished(bool won, int score);

    // The event lines sent, oldest first (the newest kMaxKeptLines at most).
    const std::vector<std::string>& lines() const { return m_Lines; }
    // The most event lines kept in memory (the file keeps them all).
    static constexpr size_t kMaxKeptLines = 1000;

    // (adConsent, analyticsConsent), raised once when initialisation finishes.
    Event<bool, bool> onInitialized;
    // (line) Raised for every event line just before it is written: what the game has saved by then is
    // what a crash right after the line would keep.
    Event<const std::string&> onSending;

private:
    void Send(std::string line);

    PublisherOptions m_Options;
    bool m_Initialized = false;
    bool m_FileFailed = false;
    std::ofstream m_File;
    std::vector<std::string> m_Lines;
};

}  // namespace platform
