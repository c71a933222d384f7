#pragma once

#include <future>
#include <string>
#include <vector>

#include "platform/render/RectInt.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

class Sprite;

// Turns a sprite's bytes into pixels the way the renderer does (an SVG rasterised `width` pixels across, a
// PNG at its own size). On failure returns null and sets `error` to what went wrong, without the file.
SdlSurfacePtr DecodeSprite(const Sprite& sprite, int width, std::string& error);
// The same from a sprite's bytes (`vector`: an SVG), for a worker thread that holds no Sprite.
SdlSurfacePtr DecodeSpriteBytes(const std::string& bytes, bool vector, int width, std::string& error);
// The pixels `part` (top-left origin) of an SVG's raster `width` pixels across, the same as those pixels
// of the whole raster, without rasterising the rest; null with `error` set when the picture's size and
// view box are not plain numbers or the part reaches past the raster.
SdlSurfacePtr DecodeSvgPart(const std::string& bytes, int width, RectInt part, std::string& error);

// Reads a sprite all the way through, for the content check: a PNG's chunks each whole and with the
// checksum they carry, up to its end chunk, then decoded; an SVG's markup with every element closed,
// then rasterised small. Returns what is wrong with a file cut short or damaged (without the file), or
// empty when it decodes.
std::string SpriteDecodeProblem(const Sprite& sprite);
// SpriteDecodeProblem of each sprite, in their order, read side by side on a few threads (one where a build
// has no threads).
std::vector<std::string> SpriteDecodeProblems(const std::vector<const Sprite*>& sprites);
// The same, read aside while the caller goes on (at get() where a build has no threads). The sprites stay
// alive and unchanged until then.
std::future<std::vector<std::string>> SpriteDecodeProblemsAside(std::vector<const Sprite*> sprites);

}  // namespace platform
