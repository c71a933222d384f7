#pragma once

namespace app {

// SIGTERM, SIGINT and SIGHUP ask the game to stop. The handler only raises a flag (all a handler may
// safely do); every runner checks it before each frame, ends its loop, and the app makes its last save
// and exits. Installed before the World is built, so a signal at start-up ends the run before its first
// frame instead of killing the process. The flag is process-wide, as signals are.
class StopSignal {
public:
    // Installs the handlers; again is harmless and keeps a stop already asked for.
    static void Install();
    // A stop was asked for.
    static bool Requested();
    // The signal that asked, 0 when none did.
    static int Number();
};

}  // namespace app
