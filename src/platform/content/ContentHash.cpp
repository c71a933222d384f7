#include "platform/content/ContentHash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& hash, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(data[i])) * kPrime;
    }
}

}  // namespace

std::string ContentHash(const fs::path& contentDir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir,
                                                    fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path().lexically_relative(contentDir).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    uint64_t hash = kOffset;
    std::array<char, 1 << 14> buffer{};
    for (const std::string& file : files) {
        Mix(hash, file.c_str(), file.size() + 1);  // with its NUL, so names and bytes cannot run together
        std::ifstream in(contentDir / file, std::ios::binary);
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            Mix(hash, buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace platform
