/*
 * Works in two passes. The first walks the characters, gives each a pen position on its line and
 * closes lines as index ranges. The second runs once the line widths and count are known, and
 * turns those positions into glyphs in the box. Spaces and newlines shape the lines but give no
 * glyph.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace platform {

void TextLayout::Layout(const std::vector<StyledChar>& text, FontMetrics& font, const Settings& s) {
    m_Glyphs.clear();
    m_Lines.clear();
    m_X.assign(text.size(), 0.0f);
    const std::size_t n = text.size();
    const float maxWidth = s.boxSize.x;

    std::size_t lineStart = 0;
    std::size_t breakAt = n;    // index of the last space on the line, n when none
    float widthAtBreak = 0.0f;  // ink width of the line before that space
    float pen = 0.0f;
    float inkEnd = 0.0f;  // pen after the last non-space character
    std::size_t i = 0;
    auto startLine = [&](std::size_t at) {
        lineStart = at;
        breakAt = n;
        pen = 0.0f;
        inkEnd = 0.0f;
    };
    while (i < n) {
        const char32_t c = text[i].c;
        if (c == U'\n') {
            m_Lines.push_back({lineStart, i, inkEnd});
            startLine(i + 1);
            ++i;
            continue;
        }
        float advance = font.Advance(s.style, s.pixelSize, c);
        // The first character of a line has no neighbour to kern against.
        if (i > lineStart) {
            advance += font.Kerning(s.style, s.pixelSize, text[i - 1].c, c);
        }
        // Spaces may run past the edge without a break. The test on lineStart gives each line at
        // least one character here; without it a box narrower than a letter would loop for ever.
        if (s.wrap && c != U' ' && pen + advance > maxWidth && i > lineStart) {
            if (breakAt != n) {
                // Break at the last space and lay the rest of the word out again on the new line.
                m_Lines.push_back({lineStart, breakAt, widthAtBreak});
                // With letters 10 wide and a box of 50, "ab cdef" overflows at "e". The line
                // closes as "ab", width 20, and i goes back to "c", whose position is then
                // overwritten.
                std::size_t next = breakAt;
                while (next < n && text[next].c == U' ') {
                    ++next;
                }
                startLine(next);
                i = next;
            } else {
                m_Lines.push_back({lineStart, i, inkEnd});
                startLine(i);
            }
            continue;
        }
        m_X[i] = pen;
        pen += advance;
        if (c == U' ') {
            breakAt = i;
            widthAtBreak = inkEnd;
        } else {
            inkEnd = pen;
        }
        ++i;
    }
    // Closes the last line, even an empty one, so m_Lines.size() - 1 below cannot wrap around.
    m_Lines.push_back({lineStart, n, inkEnd});

    const FontLineMetrics metrics = font.Line(s.style, s.pixelSize);
    const float lineStep = metrics.lineHeight * s.lineSpacing;
    // With ascent 12, descent 4 and a step of 20, three lines take 16 + 40 = 56.
    const float blockHeight =
        metrics.ascent + metrics.descent + lineStep * static_cast<float>(m_Lines.size() - 1);
    float top = s.boxSize.y;
    if (s.vertical == VerticalAlign::Middle) {
        // A block of 56 in a box of 100 has its top at 78, leaving 22 above and below.
        top = (s.boxSize.y + blockHeight) * 0.5f;
    } else if (s.vertical == VerticalAlign::Bottom) {
        top = blockHeight;
    }
    float widest = 0.0f;
    for (std::size_t l = 0; l < m_Lines.size(); ++l) {
        const Line& line = m_Lines[l];
        widest = std::max(widest, line.width);
        float x0 = 0.0f;
        if (s.horizontal == HorizontalAlign::Center) {
            x0 = (s.boxSize.x - line.width) * 0.5f;
        } else if (s.horizontal == HorizontalAlign::Right) {
            x0 = s.boxSize.x - line.width;
        }
        const float baseline = top - metrics.ascent - lineStep * static_cast<float>(l);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            if (text[k].c != U' ') {
                m_Glyphs.push_back({text[k].c, {x0 + m_X[k], baseline}, text[k].color});
            }
        }
    }
    m_Size = {widest, blockHeight};
}

}  // namespace platform
