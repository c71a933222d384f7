#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Remote configuration: text values by key, read from a JSON object file on the first frame. Until
// the file has been read, and forever when there is none or it is malformed, it is not ready and every
// key reads as its default. A path that is not a regular file (a pipe, a device, a folder) or a file
// larger than kMaxBytes is ignored with a warning; reading never blocks.
class RemoteConfig {
public:
    static constexpr size_t kMaxBytes = 1024 * 1024;

    explicit RemoteConfig(std::optional<std::filesystem::path> file);

    // Called once a frame by the World; the first call reads the file.
    void Tick();
    bool IsReady() const { return m_Ready; }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

private:
    void Read();

    std::optional<std::filesystem::path> m_File;
    bool m_Read = false;
    bool m_Ready = false;
    std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace platform
