#include "platform/math/Rounding.h"

#include <cmath>
#include <limits>

namespace platform {

int RoundHalfEven(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Work in double: every float is exact there, and so is value - floor(value).
    const double v = value;
    const double below = std::floor(v);
    const double frac = v - below;
    double rounded = below;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace platform
