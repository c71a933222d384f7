#pragma once

#include <string_view>

namespace platform {

// One line at information, warning or error level, written to the current World's logger.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace platform
