/*
 * Escapes and shortens text for one log line; the limit counts input bytes, so 40 line breaks give
 * 160 characters.
 */
#include "platform/services/LogText.h"

#include <cstdio>

namespace platform {

std::string LogText::Printable(std::string_view text) {
    std::string result;
    for (const char c : text.substr(0, c_Longest)) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            result += escaped;
        } else {
            result += c;
        }
    }
    if (text.size() > c_Longest) {
        result += "...";
    }
    return result;
}

}  // namespace platform
