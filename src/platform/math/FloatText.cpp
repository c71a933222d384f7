/*
 * Converts floats to short text and back through snprintf and strtof.
 */
#include "platform/math/FloatText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string FloatText(float value) {
    char buffer[32];
    // Nine significant digits always read back exactly; fewer usually do, and read better.
    for (int digits = 1; digits <= 9; ++digits) {
        // 480 fails with one digit ("5e+02") and stops at two with "4.8e+02", which ParseFloat
        // accepts.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || digits == 9) {
            break;
        }
    }
    return buffer;
}

std::optional<float> ParseFloat(std::string_view text) {
    // strtof skips leading spaces, and an empty text would pass the end test below as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // An overflow such as "1e50" gives infinity and is refused.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

}  // namespace platform
