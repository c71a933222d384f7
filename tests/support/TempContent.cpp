/*
 * Fills a temporary content folder from path and text pairs, creating subfolders as needed.
 */
#include "support/TempContent.h"

#include <fstream>

namespace test {

TempContent::TempContent(const Files& files) {
    std::filesystem::create_directories(dir());
    // Written before the caller's files, so an entry with the same path replaces it.
    Write("PhysicsLayers.json", R"(["Default"])");
    for (const auto& [path, text] : files) {
        Write(path, text);
    }
}

void TempContent::Write(const std::string& path, const std::string& text) const {
    const auto file = dir() / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed when this statement ends.
    std::ofstream(file, std::ios::binary) << text;
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

}  // namespace test
