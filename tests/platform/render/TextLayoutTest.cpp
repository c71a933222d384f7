/*
 * Lays out text with a made-up font of constant metrics, so that line breaks and glyph positions
 * can be worked out by hand and do not depend on a font file. Styled turns UTF-8 into the
 * characters the layout takes, and Lines turns the layout's lines back into strings for
 * comparison.
 */
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

using platform::TextLayout;
using platform::Vec2;

namespace {

// Every character 10 px wide; lines 20 px apart, 15 up and 5 down from the baseline.
class FixedFont : public platform::FontMetrics {
public:
    platform::FontLineMetrics Line(platform::FontStyle, int) override { return {15.0f, 5.0f, 20.0f}; }
    float Advance(platform::FontStyle, int, char32_t) override { return 10.0f; }
    float Kerning(platform::FontStyle, int, char32_t, char32_t) override { return 0.0f; }
};

std::vector<platform::StyledChar> Styled(std::string_view s) {
    std::vector<platform::StyledChar> out;
    for (char32_t c : platform::Utf8::Decode(s)) {
        out.push_back({c, platform::Color::White()});
    }
    return out;
}

std::vector<std::string> Lines(std::string_view text, float width, bool wrap = true) {
    FixedFont font;
    TextLayout layout;
    TextLayout::Settings s;
    s.boxSize = {width, 100.0f};
    s.wrap = wrap;
    const auto chars = Styled(text);
    layout.Layout(chars, font, s);
    std::vector<std::string> out;
    // A line is a half-open range of indexes into chars, not a copy of the text, so the same
    // vector has to be kept for reading it back.
    for (const TextLayout::Line& line : layout.lines()) {
        std::u32string l;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            l.push_back(chars[i].c);
        }
        out.push_back(platform::Utf8::Encode(l));
    }
    return out;
}

TEST(TextLayoutTest, WrapsBeforeTheWordThatCrossesTheEdge) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("one two three", 100), (V{"one two", "three"}));
    // "one two" is exactly 70 wide, so a line may touch the edge. The space at the break belongs
    // to neither line.
    EXPECT_EQ(Lines("one two three", 70), (V{"one two", "three"}));
    EXPECT_EQ(Lines("abcdefghij", 40), (V{"abcd", "efgh", "ij"}));  // too long for a line: cut
    EXPECT_EQ(Lines("a\nb c", 100), (V{"a", "b c"}));
    EXPECT_EQ(Lines("one two three", 50, false), (V{"one two three"}));
    // Empty text still gives one line, an empty one.
    EXPECT_EQ(Lines("", 50), (V{""}));
    EXPECT_EQ(Lines("x", 0), (V{"x"}));  // even a box too narrow for one letter shows it
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlock) {
    FixedFont font;
    TextLayout layout;
    TextLayout::Settings s;
    s.boxSize = {100.0f, 100.0f};
    s.horizontal = platform::HorizontalAlign::Center;
    s.vertical = platform::VerticalAlign::Middle;
    layout.Layout(Styled("ab\ncdef"), font, s);
    // The line break makes no glyph, so seven characters give six and index 2 is the "c". Centred
    // in 100, "ab" is 20 wide and starts at 40, while "cdef" is 40 wide and starts at 30.
    ASSERT_EQ(layout.glyphs().size(), 6u);
    // Block: 15 + 5 + 20 = 40 tall, centred: top at 70, first baseline 55, second 35.
    EXPECT_EQ(layout.glyphs()[0].origin, (Vec2{40.0f, 55.0f}));
    EXPECT_EQ(layout.glyphs()[2].origin, (Vec2{30.0f, 35.0f}));
    EXPECT_EQ(layout.size(), (Vec2{40.0f, 40.0f}));

    s.horizontal = platform::HorizontalAlign::Right;
    s.vertical = platform::VerticalAlign::Bottom;
    layout.Layout(Styled("ab "), font, s);  // trailing spaces do not push the text left
    // The two letters start at 100 - 20 = 80; counting the space would give 70. At the bottom the
    // baseline stays 5 up, leaving room for the descent.
    EXPECT_EQ(layout.glyphs()[0].origin, (Vec2{80.0f, 5.0f}));
}

}  // namespace
