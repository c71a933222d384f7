#pragma once

#include <string>
#include <variant>

#include "app/AppOptions.h"

namespace app {

// The outcome of parsing: options to run with, or an exit (help printed, or a one-line error).
struct ParseResult {
    AppOptions options;
    bool exit = false;
    int exitCode = kExitDone;
    std::string message;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// The content folder shipped with the executable, found from the executable's own location.
std::filesystem::path DefaultContentDir(const char* argv0);
// $XDG_DATA_HOME/rigrumble, or ~/.local/share/rigrumble.
std::filesystem::path DefaultDataDir();

}  // namespace app
