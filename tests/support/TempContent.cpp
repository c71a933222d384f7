#include "support/TempContent.h"

#include <fstream>

namespace test {

TempContent::TempContent(const Files& files) {
    std::filesystem::create_directories(dir());
    for (const auto& [path, text] : files) {
        Write(path, text);
    }
}

void TempContent::Write(const std::string& path, const std::string& text) const {
    const auto file = dir() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test
