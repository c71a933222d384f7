/*
 * Turns each spdlog message into a level and an owned copy of its text, kept in memory for
 * searching. The spdlog base class calls sink_it_ with mutex_ already held, so only Clear locks it
 * here.
 */
#include "platform/services/CaptureSink.h"

#include <algorithm>

namespace platform {

namespace {

// Levels below warn, such as debug, count as Info, and critical counts as Error.
Logger::Level ToLevel(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) {
        return Logger::Level::Error;
    }
    if (level == spdlog::level::warn) {
        return Logger::Level::Warning;
    }
    return Logger::Level::Info;
}

}  // namespace

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    m_Lines.clear();
}

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(), [text](const Logger::LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

void CaptureSink::sink_it_(const spdlog::details::log_msg& message) {
    // A long session must not grow without end: past the limit the oldest half goes.
    if (m_Lines.size() >= kMaxLines) {
        // At 10000 lines the oldest 5000 go, so the vector is shifted rarely.
        m_Lines.erase(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(kMaxLines / 2));
    }
    m_Lines.push_back({ToLevel(message.level), std::string(message.payload.data(), message.payload.size())});
}

}  // namespace platform
