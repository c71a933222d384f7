/*
 * Converts between UTF-8 bytes and code points without ever failing: what cannot be decoded or
 * encoded becomes the replacement character. Decode does the checking, and Length counts its
 * output, so both agree on malformed text. Encode runs each code point through Append.
 */
#include "platform/render/Utf8.h"

namespace platform {

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // There is at most one code point per byte, so this reservation is enough for the whole loop.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            c = b0 & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte would sit at i + extra, so that index must exist before the
        // loop below reads it.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut short
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six low bits: 0xC3 0xA9 starts as 0x03 and becomes (0x03
            // << 6) | 0x29 = 0xE9.
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the count of continuation bytes. 0xC0 0x80 decodes to 0, below the
        // 0x80 minimum for two bytes, so it is refused.
        if (!valid || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only the lead byte is consumed, so decoding resumes at the very next byte and a
            // valid character right after a broken one is kept.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    // This check comes first so that the branches below only see values that UTF-8 can hold in one
    // to four bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    // A lower bound only, since a code point takes up to four bytes; the string grows when needed.
    out.reserve(text.size());
    for (char32_t c : text) {
        Append(out, c);
    }
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    return Decode(text).size();
}

}  // namespace platform
