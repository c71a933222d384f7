#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text from outside the game (a save, the remote configuration, typed text) as it may go into one log
// line: control characters (line breaks, escape sequences) written as "\xNN", and a long text cut after
// c_Longest bytes with "...". Every message that echoes such a text passes it through Printable.
class LogText {
public:
    static constexpr std::size_t c_Longest = 40;

    static std::string Printable(std::string_view text);
};

}  // namespace platform
