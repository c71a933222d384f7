#pragma once

#include <filesystem>
#include <optional>

#include "app/AppOptions.h"
#include "platform/input/Recording.h"

namespace app {

// Reads a recording file; nothing, after one line on stderr naming the file and the line, when it is
// not one (a malformed line, an event past the end, no header).
std::optional<platform::Recording> ReadRecording(const std::filesystem::path& file);

// --replay: plays `recording` again from its seed and its save in a scratch data folder (--out DIR, else
// a new folder in the temporary folder), headless, in the window or into a --screenshot, and leaves the
// analytics and the final save there. A content or a version other than the recording's is one warning
// line. Returns the exit code.
int RunReplay(const AppOptions& options, const platform::Recording& recording);

}  // namespace app
