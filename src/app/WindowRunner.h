#pragma once

#include <functional>
#include <memory>

#include "app/WindowOptions.h"

namespace platform {
class World;
}

namespace app {

// Runs the World in a window until it is closed (or for its frames): each frame feeds the window's events to
// the World's input, steps it by the real time elapsed, and draws it. Haptics rumble a game controller when
// one is attached. Returns the exit code: 0 when the window was closed, 1 (after one line on stderr) when no
// window can be opened, such as on a machine without a display.
int RunWindow(platform::World& world, const WindowOptions& options);

// In the browser, which owns the frame loop: starts the window's frames on the page's animation frames
// and returns at once, leaving the World and the loop's state on the heap. When the run ends (the frames
// done, a stop) `finish` gets the World and the exit code, and the World goes.
void StartWindowInBrowser(std::unique_ptr<platform::World> world, const WindowOptions& options,
                          std::function<int(platform::World&, int)> finish);

}  // namespace app
