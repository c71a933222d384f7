#pragma once

#include <string>
#include <string_view>

namespace platform {

// The characters a player name may hold: those that both faces text is drawn with (SdlRenderer's
// DejaVu Sans, regular and bold) have a glyph for and that show as one visible character on the line:
// no control, format or bidirectional mark, no separator but the space, no combining mark, no private
// use, no U+FFFD (what malformed UTF-8 decodes to). The table is made from the font files by
// tools/name_glyphs.py; a test holds it to the fonts installed.
class NameGlyphs {
public:
    static bool CanShow(char32_t c);
    // Whether every character of `text` (UTF-8) can be shown.
    static bool CanShowAll(std::string_view text);
    // `text` without the characters that cannot be shown.
    static std::string KeepShown(std::string_view text);
};

}  // namespace platform
