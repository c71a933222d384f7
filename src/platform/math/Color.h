#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RGBA, each channel 0..1 (not premultiplied).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Channel-wise interpolation; t is clamped to 0..1.
    static Color Lerp(Color from, Color to, float t);
    // "#rrggbb" or "#rrggbbaa" (the '#' may be left out, hex digits in either case); empty when malformed.
    static std::optional<Color> FromHex(std::string_view text);
    // "#rrggbbaa", each channel clamped to 0..1 and rounded to the nearest of 256 steps.
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
};

// Channel-wise product (tinting).
constexpr Color operator*(Color c, Color d) {
    return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

}  // namespace platform
