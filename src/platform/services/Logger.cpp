/*
 * Sends each line through one spdlog logger to a memory sink and, when the options ask for them,
 * to stderr and a rotating file. A thread-local pointer decides which Logger the static Current()
 * returns. Scope saves that pointer and puts it back, so nested scopes must end in reverse order.
 */
#include "platform/services/Logger.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/services/CaptureSink.h"

namespace platform {

namespace {

// Level and message only: the file is read by people and diffed by tests.
constexpr const char* c_Pattern = "[%l] %v";
constexpr const char* c_LogFileName = "rigrumble.log";
// The previous run's log is kept as "rigrumble.1.log"; a single run's log is capped at this size.
constexpr std::size_t c_MaxLogFileBytes = 8 * 1024 * 1024;
constexpr std::size_t c_KeptLogFiles = 1;

// Does not own the logger it points to.
thread_local Logger* t_Current = nullptr;

spdlog::level::level_enum ToSpdlog(Logger::Level level) {
    switch (level) {
        case Logger::Level::Info:
            return spdlog::level::info;
        case Logger::Level::Warning:
            return spdlog::level::warn;
        case Logger::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

Logger::Scope::Scope(Logger& logger) : m_Previous(t_Current) {
    t_Current = &logger;
}

Logger::Scope::~Scope() {
    t_Current = m_Previous;
}

Logger::Logger(const LoggerOptions& options) : m_Capture(std::make_shared<CaptureSink>()) {
    std::vector<spdlog::sink_ptr> sinks{m_Capture};
    if (options.console) {
        auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        // This limit is the console's own: by default an Info line reaches memory and the file but
        // not stderr.
        console->set_level(ToSpdlog(options.consoleLevel));
        sinks.push_back(std::move(console));
    }
    std::string fileProblem;
    if (!options.dataDir.empty()) {
        const std::filesystem::path file = options.dataDir / c_LogFileName;
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                file.string(), c_MaxLogFileBytes, c_KeptLogFiles, /*rotate_on_open=*/true));
        } catch (const spdlog::spdlog_ex& error) {
            // Held back until m_Logger exists, because Error writes through it; the remaining
            // sinks still work.
            fileProblem = file.string() + ": cannot write the log file (" + error.what() + ")";
        }
    }
    // Built directly rather than through spdlog's registry, so any number of loggers can coexist.
    m_Logger = std::make_shared<spdlog::logger>("rigrumble", sinks.begin(), sinks.end());
    // Applies to the sinks already attached. CaptureSink copies the raw payload, so captured text
    // has no "[level]" prefix.
    m_Logger->set_pattern(c_Pattern);
    m_Logger->set_level(spdlog::level::info);
    // Flushes after every line, since Info is the lowest level written here.
    m_Logger->flush_on(spdlog::level::info);
    if (!fileProblem.empty()) {
        Error(fileProblem);
    }
}

Logger::~Logger() {
    // Leaves the pointer alone when another logger is current.
    if (t_Current == this) {
        t_Current = nullptr;
    }
}

void Logger::Info(std::string_view text) {
    Write(Level::Info, text);
}

void Logger::Warning(std::string_view text) {
    Write(Level::Warning, text);
}

void Logger::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Logger::Write(Level level, std::string_view text) {
    // Passed as a plain string view, so braces in the text are not read as format placeholders.
    m_Logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

const std::vector<Logger::LogLine>& Logger::captured() const {
    return m_Capture->lines();
}

void Logger::ClearCaptured() {
    m_Capture->Clear();
}

bool Logger::Contains(std::string_view text) const {
    return m_Capture->Contains(text);
}

void Logger::SetCurrent(Logger* logger) {
    t_Current = logger;
}

Logger& Logger::Current() {
    if (t_Current != nullptr) {
        return *t_Current;
    }
    // Built on first use with default options, so it has no log file and its console shows
    // warnings and errors.
    static Logger s_Console;
    return s_Console;
}

}  // namespace platform
