#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace platform {

class CaptureSink;

enum class LogLevel { Info, Warning, Error };

struct LoggerOptions {
    // Folder for "rigrumble.log"; empty means no log file.
    std::filesystem::path dataDir;
    bool console = true;
    // The least level the console shows; the log file and the captured lines keep every line.
    LogLevel consoleLevel = LogLevel::Warning;
};

// One World's log: information, warning and error lines to the console (warnings and errors unless
// asked for more), to "rigrumble.log" in the data folder, and into memory, where tests read them back. Each
// thread has a current logger that the `Log` facade writes to; without one, lines go to a process-wide
// console logger.
class Logger {
public:
    using Level = LogLevel;

    struct LogLine {
        Level level;
        std::string text;
        bool operator==(const LogLine&) const = default;
    };

    // Makes a logger current on this thread for its lifetime, then restores the previous one.
    class Scope {
    public:
        explicit Scope(Logger& logger);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Logger* m_Previous;
    };

    explicit Logger(const LoggerOptions& options = {});
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Info(std::string_view text);
    void Warning(std::string_view text);
    void Error(std::string_view text);
    void Write(Level level, std::string_view text);

    const std::vector<LogLine>& captured() const;
    void ClearCaptured();
    // True when a captured line contains `text`.
    bool Contains(std::string_view text) const;

    static void SetCurrent(Logger* logger);
    // The thread's current logger, or the process-wide console logger when there is none.
    static Logger& Current();

private:
    std::shared_ptr<CaptureSink> m_Capture;
    std::shared_ptr<spdlog::logger> m_Logger;
};

}  // namespace platform
