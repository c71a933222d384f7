/*
 * Turns the bytes of an SVG or PNG into a sprite, reading only enough of them to learn the
 * picture's size; no pixels are decoded here. Load picks the format from the file's ending, passes
 * the bytes to FromBytes and then applies the sidecar if there is one to read. FromBytes refuses
 * an oversized picture before it creates the sprite, so ApplyMeta always has a pixel size to check
 * against. Failures come back as null or false, with one line in the error string.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/content/JsonText.h"

namespace platform {

namespace {

// Starts at 1 so that no sprite made by FromBytes has id 0, the member's initial value. It is
// atomic so that sprites made on different threads still get different ids.
std::atomic<std::uint64_t> g_NextSpriteId{1};

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// The value of attribute `name` inside the tag text `tag`, or empty.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, so a search for "width" passes over the end of
        // "stroke-width" and goes on to the next match.
        const bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                            tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        std::size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ') {
            ++p;
        }
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const std::size_t end = tag.find(quote, p + 1);
                if (end != std::string_view::npos) {
                    return std::string(tag.substr(p + 1, end - p - 1));
                }
            }
            // The attribute is there but its value is not properly quoted, so the search stops
            // instead of trying later matches.
            return std::nullopt;
        }
        pos += name.size();
    }
    return std::nullopt;
}

// A length in pixels ("64", "64px", "64.5"); empty for percentages or other units.
std::optional<float> PixelLength(const std::string& text) {
    // strtof leaves end at the first character it did not use: "64px" gives 64 and the unit "px",
    // while "100%" leaves "%" and is refused. It also reads "inf" and "nan" as numbers, hence the
    // finite test below.
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) {
        return std::nullopt;
    }
    const std::string unit(end);
    if (!std::isfinite(v) || (!unit.empty() && unit != "px")) {
        return std::nullopt;
    }
    return v;
}

// Natural size of an SVG document: width and height of the root element, else its view box.
std::optional<Vec2Int> SvgSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = svg.substr(open, close - open);
    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) {
        w = PixelLength(*a);
    }
    if (auto a = Attribute(tag, "height")) {
        h = PixelLength(*a);
    }
    // One unusable length sends both to the view box, so the two never mix. With width="100%",
    // height="50" and viewBox="0 0 200 100" the size is 200 by 100. Without a view box the missing
    // length makes the result empty.
    if (!w || !h) {
        if (auto box = Attribute(tag, "viewBox")) {
            std::istringstream in(*box);
            float x = 0, y = 0, bw = 0, bh = 0;
            char sep = 0;
            // Numbers may be parted by white space or by a comma right after the number. When a
            // read fails, the later values stay zero and the test for a positive size refuses the
            // box.
            if (in >> x) {
                if (in.peek() == ',') {
                    in >> sep;
                }
                in >> y;
                if (in.peek() == ',') {
                    in >> sep;
                }
                in >> bw;
                if (in.peek() == ',') {
                    in >> sep;
                }
                in >> bh;
            }
            if (std::isfinite(bw) && std::isfinite(bh) && bw > 0 && bh > 0) {
                w = bw;
                h = bh;
            }
        }
    }
    // At least one whole pixel; the bound on the size is checked by the caller, which names it. Past an int
    // a size is only ever too large, so it is kept just past the bound.
    if (!w || !h || !(*w >= 0.5f) || !(*h >= 0.5f)) {
        return std::nullopt;
    }
    // The cap keeps the rounded value within an int. A width of 1e12 becomes 1000000000, which
    // FromBytes then refuses as too large.
    constexpr float kPastBound = 1e9f;
    return Vec2Int{static_cast<int>(std::lround(std::min(*w, kPastBound))),
                   static_cast<int>(std::lround(std::min(*h, kPastBound)))};
}

// PNG: the signature, then the IHDR chunk with big-endian width and height.
std::optional<Vec2Int> PngSize(std::string_view png) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 each) and the width and
    // height (4 each), so the reads below stay inside the data.
    if (png.size() < 24) {
        return std::nullopt;
    }
    for (int i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(png[i]) != kSignature[i]) {
            return std::nullopt;
        }
    }
    if (png.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // Each byte goes through unsigned char, since a negative char would set all the higher bits.
    // The bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        }
        return static_cast<int>(v);
    };
    const Vec2Int size{be32(16), be32(20)};
    // A value with its top bit set turns negative as an int, so this refuses it along with zero.
    if (size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    return size;
}

// Needs exactly count finite numbers, none beyond 1e9 either way. On false, out may be partly
// filled, so callers read into locals and copy only on success.
bool ReadFloats(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The type is tested first because get<double> throws on a string.
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>()) ||
            std::fabs(value[i].get<double>()) > 1e9) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

// A picture of 200 by 100 pixels at 100 pixels per unit is 2 by 1 units. The ratio is never zero:
// both SetPixelsPerUnit and ApplyMeta keep it positive.
Vec2 Sprite::size() const {
    return {static_cast<float>(m_PixelSize.x) / m_PixelsPerUnit,
            static_cast<float>(m_PixelSize.y) / m_PixelsPerUnit};
}

std::unique_ptr<Sprite> Sprite::FromBytes(std::string name, Format format, std::string bytes,
                                          std::string& error) {
    const std::optional<Vec2Int> size = format == Format::Svg ? SvgSize(bytes) : PngSize(bytes);
    if (!size) {
        error = name + (format == Format::Svg ? ": not an SVG with a width and height or a view box"
                                              : ": not a PNG image");
        return nullptr;
    }
    if (size->x > kMaxSourceSide || size->y > kMaxSourceSide) {
        error = name + ": " + std::to_string(size->x) + "x" + std::to_string(size->y) +
                " pixels, more than the " + std::to_string(kMaxSourceSide) + "x" +
                std::to_string(kMaxSourceSide) + " a sprite may be";
        return nullptr;
    }
    // make_unique cannot reach the private constructor, so the object is created with new here.
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->m_Name = std::move(name);
    sprite->m_Format = format;
    sprite->m_Bytes = std::move(bytes);
    sprite->m_PixelSize = *size;
    sprite->m_Id = g_NextSpriteId.fetch_add(1);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::Load(const std::string& file, std::string& error) {
    Format format;
    // The ending is compared with case, so "a.PNG" is refused.
    if (file.ends_with(".svg")) {
        format = Format::Svg;
    } else if (file.ends_with(".png")) {
        format = Format::Png;
    } else {
        error = file + ": a sprite is an .svg or .png file";
        return nullptr;
    }
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        error = file + ": cannot read the file";
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite = FromBytes(file, format, std::move(bytes), error);
    if (!sprite) {
        return nullptr;
    }
    std::string meta;
    // A sidecar that cannot be opened counts as absent and leaves the defaults. One that is read
    // but does not fit fails the whole load.
    if (ReadFile(file + ".meta", meta)) {
        std::string metaError;
        if (!sprite->ApplyMeta(meta, metaError)) {
            error = file + ".meta: " + metaError;
            return nullptr;
        }
    }
    return sprite;
}

// Keys take effect as they are met, and those left out keep their present values. After a false
// return, earlier keys may already be applied; Load drops the sprite in that case.
bool Sprite::ApplyMeta(std::string_view json, std::string& error) {
    const std::optional<nlohmann::json> parsed = ParseJsonText(json, error);
    if (!parsed) {
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "pivot") {
            float v[2];
            if (!ReadFloats(value, v, 2)) {
                error = "pivot: expected [x, y]";
                return false;
            }
            m_Pivot = {v[0], v[1]};
        } else if (key == "pixelsPerUnit") {
            float ppu = 0.0f;
            // Wrapping the single value in an array lets ReadFloats apply its checks. The sign is
            // tested before the division below.
            if (!ReadFloats(nlohmann::json::array({value}), &ppu, 1) || ppu <= 0.0f) {
                error = "pixelsPerUnit: expected a positive number";
                return false;
            }
            // The longer side decides: 2048 pixels at 20 pixels per unit would be 102.4 units
            // across, over the limit of 100.
            const double across = static_cast<double>(std::max(m_PixelSize.x, m_PixelSize.y)) / ppu;
            if (across > kMaxDrawnSide) {
                error = "pixelsPerUnit: at " + DescribeJson(value) + " the sprite is more than the " +
                        std::to_string(static_cast<int>(kMaxDrawnSide)) +
                        " units across a sprite may be drawn";
                return false;
            }
            m_PixelsPerUnit = ppu;
        } else if (key == "border") {
            float v[4];
            if (!ReadFloats(value, v, 4) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) {
                error = "border: expected [left, bottom, right, top], none negative";
                return false;
            }
            m_Border = {v[0], v[1], v[2], v[3]};
        } else {
            // An unknown key is an error, so a misspelt setting is reported and not silently
            // ignored.
            error = "unknown key " + QuoteText(key) + " (pivot, pixelsPerUnit, border)";
            return false;
        }
    }
    return true;
}

}  // namespace platform
