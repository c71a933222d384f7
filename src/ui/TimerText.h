#pragma once

#include <string>

namespace game {

// The round timer's text: whole minutes and seconds left, each at least two digits, "mm:ss".
class TimerText {
public:
    // Seconds are cut, not rounded: 59.5 s left reads "00:59", a full minute reads "01:00". Time below
    // zero reads "00:00" (the clock never shows a negative count).
    static std::string Format(float _RemTime);
    // The whole seconds the text shows: what changes the text, once a second.
    static long long WholeSeconds(float _RemTime);
};

}  // namespace game
