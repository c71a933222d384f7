#pragma once

namespace platform {

enum class FontStyle { Regular, Bold };

// Vertical measures of one font at one pixel size.
struct FontLineMetrics {
    float ascent = 0.0f;      // baseline to the top of the tallest glyph
    float descent = 0.0f;     // baseline to the bottom of the lowest glyph (positive)
    float lineHeight = 0.0f;  // baseline to baseline
};

// What text layout needs to know of a font. The SDL backend measures with the real font; tests use a
// fixed-width stand-in.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    virtual FontLineMetrics Line(FontStyle style, int pixelSize) = 0;
    // How far the pen moves after drawing `c`.
    virtual float Advance(FontStyle style, int pixelSize, char32_t c) = 0;
    // Extra pen movement between the pair (usually negative or zero).
    virtual float Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t c) = 0;
};

}  // namespace platform
