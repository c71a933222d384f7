#include "platform/render/sdl/SdlSpriteDecode.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlSpriteCache.h"
#include "platform/services/Threads.h"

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

// A large SVG is rasterised in bands of rows side by side on a few threads: bands of at least this many
// pixels, at most kMostBands of them.
constexpr std::size_t kBandPixels = std::size_t{1} << 17;
constexpr int kMostBands = 12;

SdlSurfacePtr DecodeWhole(const std::string& bytes, bool vector, int width, std::string& error) {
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

// Where a number attribute's value sits in a tag, and the value.
struct Attribute {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string_view text;
};

std::optional<Attribute> FindAttribute(std::string_view document, std::size_t tagStart, std::size_t tagEnd,
                                       std::string_view name) {
    for (std::size_t at = document.find(name, tagStart); at != std::string_view::npos && at < tagEnd;
         at = document.find(name, at + 1)) {
        const char before = document[at - 1];
        const std::size_t eq = at + name.size();
        if ((before != ' ' && before != '\t' && before != '\n' && before != '\r') || eq + 1 >= tagEnd ||
            document[eq] != '=' || (document[eq + 1] != '\'' && document[eq + 1] != '"')) {
            continue;
        }
        const std::size_t close = document.find(document[eq + 1], eq + 2);
        if (close == std::string_view::npos || close >= tagEnd) {
            return std::nullopt;
        }
        return Attribute{eq + 2, close - eq - 2, document.substr(eq + 2, close - eq - 2)};
    }
    return std::nullopt;
}

// The numbers of an attribute's value (plain numbers only, separated by spaces or commas).
std::vector<double> Numbers(std::string_view text) {
    std::vector<double> out;
    std::string copy(text);
    const char* p = copy.c_str();
    while (*p != '\0') {
        while (*p == ' ' || *p == ',') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            return {};
        }
        out.push_back(v);
        p = end;
    }
    return out;
}

// The root element's size and view box, and where their values sit: the frame for cutting the picture
// into bands of rows. None unless all three are plain numbers.
struct SvgFrame {
    Attribute width, height, viewBox;
    double w = 0, h = 0;
    double box[4] = {};
};

std::optional<SvgFrame> ReadFrame(std::string_view svg) {
    std::size_t tag = svg.find("<svg");
    if (tag == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = svg.find('>', tag);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = FindAttribute(svg, tag, end, "width");
    const auto h = FindAttribute(svg, tag, end, "height");
    const auto box = FindAttribute(svg, tag, end, "viewBox");
    if (!w || !h || !box) {
        return std::nullopt;
    }
    const std::vector<double> ws = Numbers(w->text);
    const std::vector<double> hs = Numbers(h->text);
    const std::vector<double> boxes = Numbers(box->text);
    if (ws.size() != 1 || hs.size() != 1 || boxes.size() != 4 || ws[0] <= 0 || hs[0] <= 0 || boxes[2] <= 0 ||
        boxes[3] <= 0) {
        return std::nullopt;
    }
    SvgFrame frame{*w, *h, *box, ws[0], hs[0], {boxes[0], boxes[1], boxes[2], boxes[3]}};
    return frame;
}

std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The document showing only the pixels `left` to `left + columns` across and `top` to `top + rows` down
// of a raster `scale` pixels a unit (a part reaching the picture's right or bottom edge to that edge).
std::string Part(std::string_view svg, const SvgFrame& frame, double scale, RectInt part, bool toRight,
                 bool toBottom) {
    const double left = part.x / scale;
    const double top = part.y / scale;
    // The raster's width is asked for, so the width is exact; the height a quarter pixel short of its rows,
    // so that the rasteriser's rounding up gives them.
    const double width = toRight ? frame.w - left : part.width / scale;
    const double height = toBottom ? frame.h - top : (part.height - 0.25) / scale;
    const double unitsAcross = frame.box[2] / frame.w;
    const double unitsDown = frame.box[3] / frame.h;
    const std::string box = Number(frame.box[0] + left * unitsAcross) + " " +
                            Number(frame.box[1] + top * unitsDown) + " " + Number(width * unitsAcross) + " " +
                            Number(height * unitsDown);
    std::string out(svg);
    // Last attribute first, so the earlier places stay where they were.
    std::vector<std::pair<const Attribute*, std::string>> edits{{&frame.height, Number(height)},
                                                                {&frame.viewBox, box}};
    if (part.x != 0 || !toRight) {
        edits.emplace_back(&frame.width, Number(width));
    }
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first->at > b.first->at; });
    for (const auto& [attribute, value] : edits) {
        out.replace(attribute->at, attribute->length, value);
    }
    return out;
}

// The rows `first` to `first + rows` of a raster `width` pixels across (the last band to the bottom).
std::string Band(std::string_view svg, const SvgFrame& frame, double scale, int width, int first, int rows,
                 bool last) {
    return Part(svg, frame, scale, RectInt{0, first, width, rows}, true, last);
}

// The SVG rasterised `width` pixels across in bands of rows on a few threads, put together in ARGB8888;
// null when it cannot be cut (then it is rasterised whole).
SdlSurfacePtr DecodeInBands(const std::string& bytes, int width) {
    if constexpr (!SdlSpriteCache::kWorkers) {
        return nullptr;
    }
    const std::optional<SvgFrame> frame = ReadFrame(bytes);
    if (!frame) {
        return nullptr;
    }
    const double scale = width / frame->w;
    const auto height = static_cast<int>(std::ceil(frame->h * scale));
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const int bands = std::min<int>({kMostBands, static_cast<int>(pixels / kBandPixels),
                                     static_cast<int>(std::thread::hardware_concurrency()), height});
    if (bands < 2) {
        return nullptr;
    }
    std::vector<SdlSurfacePtr> parts(static_cast<std::size_t>(bands));
    std::vector<int> firsts(static_cast<std::size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b) {
        firsts[static_cast<std::size_t>(b)] = height * b / bands;
    }
    const auto make = [&](int b) {
        const auto i = static_cast<std::size_t>(b);
        std::string error;
        parts[i] = DecodeWhole(
            Band(bytes, *frame, scale, width, firsts[i], firsts[i + 1] - firsts[i], b == bands - 1), true,
            width, error);
        // In the renderer's format here, each band on its own thread.
        if (parts[i] && parts[i]->format->format != SDL_PIXELFORMAT_ARGB8888) {
            parts[i].reset(SDL_ConvertSurfaceFormat(parts[i].get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
    };
    RunOnThreads(bands, make);
    int rows = 0;
    for (const SdlSurfacePtr& part : parts) {
        if (!part || part->w != width || part->format->format != parts[0]->format->format) {
            return nullptr;
        }
        rows += part->h;
    }
    SdlSurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, width, rows, 32, parts[0]->format->format));
    if (!whole) {
        return nullptr;
    }
    int y = 0;
    for (const SdlSurfacePtr& part : parts) {
        for (int r = 0; r < part->h; ++r, ++y) {
            std::memcpy(
                static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(y) * whole->pitch,
                static_cast<const Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(r) * part->pitch,
                static_cast<std::size_t>(width) * 4);
        }
    }
    return whole;
}

}  // namespace

SdlSurfacePtr DecodeSpriteBytes(const std::string& bytes, bool vector, int width, std::string& error) {
    if (vector) {
        if (SdlSurfacePtr banded = DecodeInBands(bytes, width)) {
            return banded;
        }
    }
    return DecodeWhole(bytes, vector, width, error);
}

SdlSurfacePtr DecodeSvgPart(const std::string& bytes, int width, RectInt part, std::string& error) {
    const std::optional<SvgFrame> frame = ReadFrame(bytes);
    if (!frame || part.x < 0 || part.y < 0 || part.width <= 0 || part.height <= 0 ||
        part.x + part.width > width) {
        error = "the picture cannot be cut into parts";
        return nullptr;
    }
    const double scale = width / frame->w;
    const auto height = static_cast<int>(std::ceil(frame->h * scale));
    if (part.y + part.height > height) {
        error = "the part reaches past the picture";
        return nullptr;
    }
    return DecodeSpriteBytes(
        Part(bytes, *frame, scale, part, part.x + part.width == width, part.y + part.height == height), true,
        part.width, error);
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

std::vector<std::string> SpriteDecodeProblems(const std::vector<const Sprite*>& sprites) {
    std::vector<std::string> problems(sprites.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < sprites.size(); i = next++) {
            problems[i] = SpriteDecodeProblem(*sprites[i]);
        }
    };
    // The PNG decoder readies itself on its first use, which is not safe on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    std::size_t threads = 1;
    if constexpr (SdlSpriteCache::kWorkers) {
        threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
        threads = std::min(threads, std::max<std::size_t>(1, sprites.size() / 8));
    }
    RunOnThreads(static_cast<int>(threads), [&work](int) { work(); });
    return problems;
}

std::future<std::vector<std::string>> SpriteDecodeProblemsAside(std::vector<const Sprite*> sprites) {
    // Readied here, on the caller's thread, before any reader starts.
    IMG_Init(IMG_INIT_PNG);
    return std::async(SdlSpriteCache::kWorkers ? std::launch::async : std::launch::deferred,
                      [sprites = std::move(sprites)] { return SpriteDecodeProblems(sprites); });
}

}  // namespace platform
