#pragma once

namespace platform {

// The data folder in a browser is a copy in memory of the page's IndexedDB storage, which the page
// mounts before the game starts. Persist writes the copy back (in the background; one write at a time,
// a later ask folded into the next). On the desktop the folder is the disk itself and this does nothing.
class BrowserStorage {
public:
    static void Persist();
};

}  // namespace platform
