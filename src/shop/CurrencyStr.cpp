/*
 * Shortens an integer balance by repeated division by 1000, then adds at most one decimal and a
 * suffix from s_Letters.
 */
#include "shop/CurrencyStr.h"

#include <algorithm>
#include <limits>

namespace game {

std::string CurrencyStr::Format(int _Value) {
    if (_Value == std::numeric_limits<int>::max()) {
        return "Max";
    }
    if (_Value < 1000) {
        return std::to_string(_Value);
    }
    int value = _Value;
    int p = 0;
    size_t i = 0;
    // 1234567 takes two passes, leaving p at 1234, value at 1 and i at 2, hence "1.2M".
    do {
        p = value;
        value /= 1000;
        ++i;
    } while (p > 999999);
    // Only the first decimal of the last division is shown, truncated.
    const int r = p - value * 1000;
    std::string text = std::to_string(value);
    if (r >= 100) {
        text += "." + std::to_string(r / 100);
    }
    text += s_Letters[std::min(i, s_Letters.size() - 1)];
    return text;
}

}  // namespace game
