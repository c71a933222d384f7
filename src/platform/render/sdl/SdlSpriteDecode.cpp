#include "platform/render/sdl/SdlSpriteDecode.h"

#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

namespace {

constexpr int kCheckWidth = 16;

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

// The chunk layout of a PNG: length, type, data and checksum each, IHDR first, some IDAT, IEND last.
std::string PngChunkProblem(std::string_view png) {
    std::size_t at = 8;  // the signature was checked when the sprite was read
    bool first = true;
    bool data = false;
    while (true) {
        if (png.size() - at < 12) {
            return "cut short: the file ends before its end chunk";
        }
        const std::uint32_t length = BigEndian32(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        if (length > png.size() - at - 12) {
            return "cut short: chunk \"" + std::string(type) + "\" runs past the end of the file";
        }
        if (Crc32(png.substr(at + 4, 4 + length)) != BigEndian32(png, at + 8 + length)) {
            return "damaged: chunk \"" + std::string(type) + "\" does not match its checksum";
        }
        if (first && type != "IHDR") {
            return "damaged: the first chunk is not the header";
        }
        first = false;
        data = data || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") {
            return data ? std::string() : "damaged: no image data";
        }
    }
}

// Element nesting of an SVG document: every element opened is closed, in order, and the document's
// root is one svg element. Comments, declarations, processing instructions and CDATA are skipped.
std::string SvgMarkupProblem(std::string_view svg) {
    std::vector<std::string_view> open;
    bool rootSeen = false;
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = svg.substr(at);
        std::string_view close = ">";
        if (rest.starts_with("<!--")) {
            close = "-->";
        } else if (rest.starts_with("<![CDATA[")) {
            close = "]]>";
        } else if (rest.starts_with("<?")) {
            close = "?>";
        }
        std::size_t end = std::string_view::npos;
        if (close == ">") {
            // A '>' inside a quoted attribute value does not end the tag.
            char quote = 0;
            for (std::size_t i = 1; i < rest.size(); ++i) {
                if (quote != 0) {
                    quote = rest[i] == quote ? 0 : quote;
                } else if (rest[i] == '"' || rest[i] == '\'') {
                    quote = rest[i];
                } else if (rest[i] == '>') {
                    end = i;
                    break;
                }
            }
        } else {
            end = rest.find(close);
        }
        if (end == std::string_view::npos) {
            return "cut short: a tag is not finished";
        }
        const std::string_view tag = rest.substr(1, end - 1);
        at += end + close.size();
        if (close != ">" || tag.starts_with('!')) {
            continue;
        }
        const bool closing = tag.starts_with('/');
        const std::string_view body = closing ? tag.substr(1) : tag;
        const std::string_view name = body.substr(0, body.find_first_of(" \t\r\n/"));
        if (name.empty()) {
            return "damaged: a tag without a name";
        }
        if (closing) {
            if (open.empty() || open.back() != name) {
                return "damaged: </" + std::string(name) + "> closes no open element";
            }
            open.pop_back();
            continue;
        }
        if (open.empty()) {
            if (rootSeen || name != "svg") {
                return "damaged: <" + std::string(name) + "> outside the svg element";
            }
            rootSeen = true;
        }
        if (!tag.ends_with('/')) {
            open.push_back(name);
        }
    }
    if (!open.empty()) {
        return "cut short: <" + std::string(open.back()) + "> is never closed";
    }
    return rootSeen ? std::string() : "damaged: no svg element";
}

}  // namespace

SdlSurfacePtr DecodeSpriteBytes(const std::string& bytes, bool vector, int width, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr surface;
    if (rw != nullptr) {
        surface.reset(vector ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadPNG_RW(rw));
        SDL_RWclose(rw);
    }
    if (!surface) {
        error = SDL_GetError();
    }
    return surface;
}

SdlSurfacePtr DecodeSprite(const Sprite& sprite, int width, std::string& error) {
    return DecodeSpriteBytes(sprite.bytes(), sprite.isVector(), width, error);
}

std::string SpriteDecodeProblem(const Sprite& sprite) {
    std::string problem =
        sprite.isVector() ? SvgMarkupProblem(sprite.bytes()) : PngChunkProblem(sprite.bytes());
    if (problem.empty()) {
        std::string error;
        if (!DecodeSprite(sprite, kCheckWidth, error)) {
            problem = "cannot be decoded (" + error + ")";
        }
    }
    return problem;
}

}  // namespace platform
