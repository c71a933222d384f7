#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace test {

// A content folder named "content" in a temporary folder, so messages read "content/...".
class TempContent {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    // The folder holding `files` (path in the folder, text), and the physics layers every content folder
    // has (PhysicsLayers.json naming only "Default") unless `files` gives its own.
    explicit TempContent(const Files& files = {});

    std::filesystem::path dir() const { return m_Temp / "content"; }
    // Writes (or replaces) one file of the folder.
    void Write(const std::string& path, const std::string& text) const;

private:
    TempDir m_Temp;
};

// `text` `times` over, for generated content ("[[[...]]]").
std::string Repeat(const std::string& text, std::size_t times);

}  // namespace test
