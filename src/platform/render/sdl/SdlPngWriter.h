#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace platform {

// Encodes a frame as an opaque 8-bit RGB PNG, made for speed: each row filtered by its difference with
// the row above (flat colours and gradients become runs of zeros), then deflated at zlib's fastest level.
// A 540 x 960 frame takes a few milliseconds, several times less than a general-purpose encoder's default.
class SdlPngWriter {
public:
    // `frame` (ARGB8888; its alpha is left out) as PNG bytes in `png`; false with `error` set when zlib
    // fails.
    static bool Encode(const SDL_Surface& frame, std::vector<unsigned char>& png, std::string& error);
};

}  // namespace platform
