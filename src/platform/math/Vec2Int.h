#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/math/Vec2.h"

namespace platform {

// Two ints: grid coordinates (column from the left, row from the top) and pixel sizes.
struct Vec2Int {
    int x = 0;
    int y = 0;

    static constexpr Vec2Int Zero() { return {0, 0}; }
    static constexpr Vec2Int One() { return {1, 1}; }

    constexpr Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vec2Int& operator+=(Vec2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2Int& operator-=(Vec2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    friend constexpr bool operator==(Vec2Int, Vec2Int) = default;
    // Row-major order (y, then x), so sorted coordinates read like a page.
    friend constexpr bool operator<(Vec2Int a, Vec2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

constexpr Vec2Int operator+(Vec2Int a, Vec2Int b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2Int operator-(Vec2Int a, Vec2Int b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2Int operator-(Vec2Int a) {
    return {-a.x, -a.y};
}
constexpr Vec2Int operator*(Vec2Int a, int s) {
    return {a.x * s, a.y * s};
}
constexpr Vec2Int operator*(int s, Vec2Int a) {
    return {a.x * s, a.y * s};
}

}  // namespace platform

template <>
struct std::hash<platform::Vec2Int> {
    std::size_t operator()(platform::Vec2Int v) const noexcept {
        // Both halves packed into one 64-bit value, then mixed so nearby cells spread over buckets.
        std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                          static_cast<std::uint32_t>(v.y);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }
};
