/*
 * Turns the remaining seconds of a timer into a text of minutes and seconds.
 */
#include "ui/TimerText.h"

#include <cmath>
#include <cstdio>

namespace game {

long long TimerText::WholeSeconds(float _RemTime) {
    // Not-a-number and infinity count as 0, as do negative times.
    const double remTime = std::isfinite(_RemTime) && _RemTime > 0.0f ? _RemTime : 0.0;
    return static_cast<long long>(std::floor(remTime));
}

std::string TimerText::Format(float _RemTime) {
    const long long whole = WholeSeconds(_RemTime);
    // 125.9 s is cut to 125, which splits into 2 and 5 and reads "02:05".
    const long long minutes = whole / 60;
    const long long seconds = whole % 60;
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", minutes, seconds);
    return text;
}

}  // namespace game
