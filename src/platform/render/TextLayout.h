#pragma once

#include <cstddef>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Renderer.h"

namespace platform {

// One character of text with the colour it is drawn in.
struct StyledChar {
    char32_t c = 0;
    Color color = Color::White();
};

enum class HorizontalAlign { Left, Center, Right };
RR_ENUM_NAMES(HorizontalAlign, Left, Center, Right)
enum class VerticalAlign { Top, Middle, Bottom };
RR_ENUM_NAMES(VerticalAlign, Top, Middle, Bottom)

// Lays text out in a box: lines break at '\n' and, when wrapping, before the word that would cross the
// right edge (a word longer than the box breaks between letters); each line is aligned on its own, the
// block as a whole. Everything is in pixels, y up, relative to the box's bottom-left corner.
class TextLayout {
public:
    struct Settings {
        FontStyle style = FontStyle::Regular;
        int pixelSize = 16;
        Vec2 boxSize;
        bool wrap = true;
        HorizontalAlign horizontal = HorizontalAlign::Left;
        VerticalAlign vertical = VerticalAlign::Top;
        float lineSpacing = 1.0f;
    };
    struct Line {
        std::size_t begin = 0;  // index range in the characters
        std::size_t end = 0;
        float width = 0.0f;  // without trailing spaces
    };

    // Lays out `text`; the result replaces any earlier one.
    void Layout(const std::vector<StyledChar>& text, FontMetrics& font, const Settings& settings);

    const std::vector<GlyphQuad>& glyphs() const { return m_Glyphs; }
    const std::vector<Line>& lines() const { return m_Lines; }
    // The widest line and the height from the first line's ascent to the last one's descent.
    Vec2 size() const { return m_Size; }

private:
    std::vector<GlyphQuad> m_Glyphs;
    std::vector<Line> m_Lines;
    std::vector<float> m_X;  // pen position of each character on its line
    Vec2 m_Size;
};

}  // namespace platform
