/*
 * Parses marked-up strings into a flat list of characters that carry their own colour, then
 * flattens that list into two plain strings, one of text and one of colour letters, so a whole
 * parse can be compared at a glance. Malformed tags and broken UTF-8 are checked beside the good
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RichText.h"
#include "platform/render/Utf8.h"

using platform::Color;
using platform::RichText;
using platform::StyledChar;

namespace {

// The characters as text, and their colours as one letter each (W white, R red, G green, B blue...).
std::string Chars(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars) {
        s.push_back(c.c);
    }
    return platform::Utf8::Encode(s);
}

std::string Colours(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) {
        // The match is exact and includes alpha, so a half-faded white is not W; a colour outside
        // this list shows up as a question mark and fails the comparison.
        out += c.color == Color::White()                ? 'W'
               : c.color == Color{1, 0, 0, 1}           ? 'R'
               : c.color == Color{0, 0, 1, 1}           ? 'B'
               : c.color == Color::FromHex("#ffa500")   ? 'O'
               : c.color == Color::FromHex("#00ff0080") ? 'g'
                                                        : '?';
    }
    return out;
}

TEST(RichTextTest, ColourTagsNestAndEverythingElseStaysLiteral) {
    struct Case {
        const char* input;
        const char* text;
        const char* colours;
    };
    // The colours string has one letter per visible character. In the nested row z is blue again
    // because a closing tag goes back to the enclosing colour, and w is back at the base. In the
    // lone '<' row, pairing that '<' with the next '>' would swallow the red tag.
    const Case cases[] = {
        {"plain", "plain", "WWWWW"},
        {"a<color=red>b</color>c", "abc", "WRW"},
        {"<color=#0000FF>x<color=orange>y</color>z</color>w", "xyzw", "BOBW"},
        {"<color=\"red\">q</color>", "q", "R"},
        {"<COLOR=Red>u</Color>", "u", "R"},
        {"<color=#00ff0080>h", "h", "g"},               // left open: colours the rest
        {"<b>bold</b>", "<b>bold</b>", "WWWWWWWWWWW"},  // unknown tags are text
        {"<color=nope>n</color>", "<color=nope>n</color>", "WWWWWWWWWWWWWWWWWWWWW"},
        {"<color=#12>m", "<color=#12>m", "WWWWWWWWWWWW"},          // malformed hex
        {"x</color>y", "x</color>y", "WWWWWWWWWW"},                // nothing to close
        {"1 < 2 and <color=red>3", "1 < 2 and 3", "WWWWWWWWWWR"},  // a lone '<'
        {"end <", "end <", "WWWWW"},
        {"<color=red><3</color>", "<3", "RR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::vector<StyledChar> parsed = RichText::Parse(c.input, Color::White());
        EXPECT_EQ(Chars(parsed), c.text);
        EXPECT_EQ(Colours(parsed), c.colours);
    }
}

TEST(RichTextTest, MarkupOffShowsTagsAndTheBaseAlphaReachesTaggedText) {
    EXPECT_EQ(Chars(RichText::Parse("<color=red>x</color>", Color::White(), false)), "<color=red>x</color>");
    // The red tag names no alpha, so the 0.5 on b can only come from the base colour.
    const std::vector<StyledChar> faded = RichText::Parse("a<color=red>b", Color::White().WithAlpha(0.5f));
    ASSERT_EQ(faded.size(), 2u);
    EXPECT_FLOAT_EQ(faded[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(faded[1].color.r, 1.0f);
    // Multi-byte text keeps its characters; broken bytes become one replacement each.
    EXPECT_EQ(Chars(RichText::Parse("\xC3\xA9<color=red>\xE2\x82\xAC", Color::White())),
              "\xC3\xA9\xE2\x82\xAC");
    // A lead byte cut off at the end still counts: one for the letter, one for the replacement.
    EXPECT_EQ(platform::Utf8::Decode("a\xC3").size(), 2u);
    EXPECT_EQ(platform::Utf8::Decode("\xE2\x82").back(), platform::Utf8::kReplacement);
}

}  // namespace
