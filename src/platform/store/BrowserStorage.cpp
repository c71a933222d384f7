#include "platform/store/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
    // The page's own script does the writing (web/storage.js): it knows whether the folder is mounted.
    EM_ASM({
        if (Module["rrPersist"])
            Module["rrPersist"]();
    });
#endif
}

}  // namespace platform
