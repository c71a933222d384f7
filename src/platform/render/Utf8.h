#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to code points and back. Malformed bytes decode to U+FFFD, one per byte, so nothing a player
// types can throw or desynchronise the text.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t c);
    static std::string Encode(std::u32string_view text);
    // The number of code points.
    static std::size_t Length(std::string_view text);
};

}  // namespace platform
