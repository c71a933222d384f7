#include "platform/math/Random.h"

namespace platform {

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection sampling: drop the top sliver of draws that would favour small offsets.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    const float t = Value();
    const float v = a + (b - a) * t;
    // Rounding can step just past an end; keep the result between them.
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

}  // namespace platform
