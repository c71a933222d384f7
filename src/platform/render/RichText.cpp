/*
 * Converts marked-up text into a flat list of characters, each carrying its final colour. Parse
 * decodes the UTF-8 first, then scans once, keeping the open colours on a stack whose top colours
 * the next character. ParseColor decides whether a tag's value is a colour, and a tag it rejects
 * falls back to plain characters.
 */
#include "platform/render/RichText.h"

#include <array>
#include <string>
#include <utility>

#include "platform/render/Utf8.h"

namespace platform {

namespace {

struct NamedColor {
    std::string_view name;
    const char* hex;
};

// The names markup has always accepted.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
    {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
    {"white", "#ffffff"},  {"yellow", "#ffff00"},
}};

// Folds ASCII letters only and ignores the locale, which is enough for tag and colour names.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

void AppendLiteral(std::vector<StyledChar>& out, std::u32string_view chars, Color color) {
    for (char32_t c : chars) {
        out.push_back({c, color});
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The length check keeps a lone quote from matching itself as both ends. 'Red' in single or
    // double quotes becomes Red and matches red below, while an empty pair leaves an empty value
    // that matches no name.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        return Color::FromHex(value);
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsNoCase(named.name, value)) {
            return Color::FromHex(named.hex);
        }
    }
    return std::nullopt;
}

std::vector<StyledChar> RichText::Parse(std::string_view text, Color base, bool markup) {
    const std::u32string chars = Utf8::Decode(text);
    std::vector<StyledChar> out;
    // Enough for any input, since each decoded character yields at most one output character.
    out.reserve(chars.size());
    if (!markup) {
        AppendLiteral(out, chars, base);
        return out;
    }
    // The base colour sits at the bottom and is never popped, so back() is valid throughout.
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < chars.size()) {
        if (chars[i] != U'<') {
            out.push_back({chars[i], stack.back()});
            ++i;
            continue;
        }
        const std::size_t close = chars.find(U'>', i + 1);
        // Without a '>' in the rest, no later '<' can close either, so the remainder is copied in
        // one go.
        if (close == std::u32string::npos) {
            AppendLiteral(out, std::u32string_view(chars).substr(i), stack.back());
            break;
        }
        // Tags are ASCII; anything else inside the brackets makes it plain text.
        const std::u32string_view inner = std::u32string_view(chars).substr(i + 1, close - i - 1);
        std::string tag;
        bool ascii = true;
        for (char32_t c : inner) {
            // A second '<' means the '>' found belongs to a later tag. In "a < b <color=red>" the
            // first '<' is therefore shown as text, and the scan still reaches the real tag. The
            // ASCII test also makes the narrowing to char below lossless.
            if (c >= 0x80 || c == U'<') {
                ascii = false;
                break;
            }
            tag.push_back(static_cast<char>(c));
        }
        bool consumed = false;
        if (ascii) {
            if (EqualsNoCase(tag, "/color")) {
                // With only the base left, nothing is open and the closing tag stays visible.
                if (stack.size() > 1) {
                    stack.pop_back();
                    consumed = true;
                }
            } else if (tag.size() > 6 && EqualsNoCase(std::string_view(tag).substr(0, 6), "color=")) {
                // The size test above needs at least one character after "color=", so a bare
                // "color=" is shown as text. Opacity is multiplied by the base's, not by the
                // enclosing tag's, so nesting does not compound it: 0.5 inside another 0.5 on an
                // opaque label stays 0.5.
                if (const std::optional<Color> color = ParseColor(std::string_view(tag).substr(6))) {
                    // The label's own opacity still applies, so fades reach coloured words too.
                    stack.push_back(color->WithAlpha(color->a * base.a));
                    consumed = true;
                }
            }
        }
        if (consumed) {
            i = close + 1;
        } else {
            // Not a tag we know: the '<' is a character, and scanning goes on right after it.
            out.push_back({chars[i], stack.back()});
            // Steps over the '<' alone, not the whole bracket, so the characters after it are
            // scanned normally.
            ++i;
        }
    }
    return out;
}

}  // namespace platform
