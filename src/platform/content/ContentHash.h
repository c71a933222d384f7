#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A hash of a content folder: every regular file's path (relative, in sorted order) and bytes, as 16 hex
// digits (64-bit FNV-1a). Two folders with the same files hash the same wherever they are.
std::string ContentHash(const std::filesystem::path& contentDir);

}  // namespace platform
