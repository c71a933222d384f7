#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/LargeBlocks.h"
#include "app/StopSignal.h"

int main(int argc, char** argv) {
    // First of all: from here on a stop signal is a clean stop.
    app::StopSignal::Install();
    app::MapLargeBlocks();
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exit) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == app::kExitDone ? stdout : stderr);
        std::fputc('\n', parsed.exitCode == app::kExitDone ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::Run(parsed.options);
}
