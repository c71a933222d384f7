#include "platform/services/Publisher.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace platform {

namespace {

constexpr const char* c_FileName = "analytics.jsonl";

}  // namespace

Publisher::Publisher(const PublisherOptions& options) : m_Options(options) {}

void Publisher::Tick() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    nlohmann::ordered_json event;
    event["event"] = "init";
    event["ad_consent"] = m_Options.adConsent;
    event["analytics_consent"] = m_Options.analyticsConsent;
    Send(event.dump());
    onInitialized.Raise(m_Options.adConsent, m_Options.analyticsConsent);
}

void Publisher::LevelStarted(int level) {
    nlohmann::ordered_json event;
    event["event"] = "level_started";
    event["level"] = level;
    Send(event.dump());
}

void Publisher::LevelFinished(bool won, int score) {
    nlohmann::ordered_json event;
    event["event"] = "level_finished";
    event["won"] = won;
    event["score"] = score;
    Send(event.dump());
}

void Publisher::Send(std::string line) {
    onSending.Raise(line);
    if (!m_Options.dataDir.empty() && !m_FileFailed) {
        const std::filesystem::path path = m_Options.dataDir / c_FileName;
        if (!m_File.is_open()) {
            m_File.open(path, std::ios::app);
        }
        // Flushed line by line: a crash loses no event already sent.
        m_File << line << '\n' << std::flush;
        if (!m_File) {
            // Reported once; the events carry on in memory.
            m_FileFailed = true;
            Log::Error(path.string() + ": cannot write analytics events; keeping them in memory only");
        }
    }
    // Kept for tests and the debug overlay; a long session keeps only the newest.
    if (m_Lines.size() >= kMaxKeptLines) {
        m_Lines.erase(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(kMaxKeptLines / 2));
    }
    m_Lines.push_back(std::move(line));
}

}  // namespace platform
