#pragma once

#include <filesystem>
#include <string>

namespace test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

// The whole content of a file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace test
