/*
 * Blends colours and converts them to and from hex text, where a channel of 0..1 maps to 00..ff in
 * the order r, g, b, a.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) {
    // A t outside 0..1 gives an end colour, not one beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so six digits give an opaque colour.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (float c : {r, g, b, a}) {
        // NaN passes through std::clamp unchanged and has no usable integer value, so it is
        // written as 0.
        const float clamped = std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f);
        // 0.5 becomes 127.5, rounds to 128 and is written as "80".
        const int v = static_cast<int>(std::lround(clamped * 255.0f));
        out += kDigits[v / 16];
        out += kDigits[v % 16];
    }
    return out;
}

}  // namespace platform
