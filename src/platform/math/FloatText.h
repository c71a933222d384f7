#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Floats as text that people read and edit: the shortest decimal that reads back as exactly the same
// float, and a reader that takes a whole word or nothing. Both go through the C library (not every
// standard library the game is built with has floating-point to_chars and from_chars).
std::string FloatText(float value);

// The float a whole word spells ("1.5", "-2", "3e-2"); empty for anything else, a leading space,
// a trailing character, infinity or not-a-number.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace platform
