#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "platform/services/Logger.h"

namespace platform {

// Keeps every line a logger writes, with its level and bare text, so tests can check the exact messages.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // The most lines kept; tests read far fewer.
    static constexpr size_t kMaxLines = 10000;

    const std::vector<Logger::LogLine>& lines() const { return m_Lines; }
    void Clear();
    bool Contains(std::string_view text) const;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

private:
    std::vector<Logger::LogLine> m_Lines;
};

}  // namespace platform
