#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StopSignal.h"

int main(int argc, char** argv) {
    // First of all: from here on a stop signal is a clean stop.
    app::StopSignal::Install();
#if defined(__GLIBC__)
    // Rasters and turned copies of a megabyte or more come and go as the camera zooms. The C library would
    // raise its threshold for mapping large blocks each time one is freed and then carve the next ones out
    // of its heap, which it keeps: a long fight drawn held some 50 MB more than it used. A fixed threshold
    // maps every block over it and gives it back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exit) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == app::kExitDone ? stdout : stderr);
        std::fputc('\n', parsed.exitCode == app::kExitDone ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::Run(parsed.options);
}
