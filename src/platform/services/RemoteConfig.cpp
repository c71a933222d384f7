#include "platform/services/RemoteConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"

namespace platform {

namespace {

// What a path that is not a regular file is, for the warning that it is ignored.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

// Appends what `fd` holds to `text`, stopping once it is longer than `limit`; false when a read fails.
bool ReadUpTo(int fd, size_t limit, std::string& text) {
    char buffer[16384];
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

RemoteConfig::RemoteConfig(std::optional<std::filesystem::path> file) : m_File(std::move(file)) {}

void RemoteConfig::Tick() {
    if (!m_Read) {
        m_Read = true;
        Read();
    }
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!m_Ready) {
        return defaultValue;
    }
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? found->second : defaultValue;
}

void RemoteConfig::Read() {
    // No configuration is a normal state (offline, first launch): not ready, nothing logged.
    std::error_code ec;
    if (!m_File || !std::filesystem::exists(std::filesystem::status(*m_File, ec))) {
        return;
    }
    const std::string name = m_File->string();
    // Opened without blocking (a pipe with no writer would wait forever) and checked for what it really
    // is once open, so a pipe or a device swapped in after a look at the name is still turned away.
    const int fd = ::open(m_File->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Log::Error(name + ": cannot open the remote configuration (" + std::strerror(errno) + ")");
        return;
    }
    struct stat info {};
    std::string text;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool readFine = !regular || ReadUpTo(fd, kMaxBytes, text);
    const int readErrno = errno;
    ::close(fd);
    if (!regular) {
        Log::Warning(name + ": remote configuration ignored: " + KindOf(info.st_mode) +
                     ", not a regular file");
        return;
    }
    if (!readFine) {
        Log::Error(name + ": cannot read the remote configuration (" + std::strerror(readErrno) + ")");
        return;
    }
    if (text.size() > kMaxBytes) {
        Log::Warning(name + ": remote configuration ignored: larger than " +
                     std::to_string(kMaxBytes / 1024) + " KiB");
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        Log::Error(name + ": remote configuration is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        Log::Error(name + ": remote configuration must be a JSON object of values");
        return;
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            values[key] = value.dump();
        } else {
            Log::Error(name + ": \"" + LogText::Printable(key) +
                       "\": expected text, a number or true/false, got " + value.type_name());
            return;
        }
    }
    m_Values = std::move(values);
    m_Ready = true;
}

}  // namespace platform
