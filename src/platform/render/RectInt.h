#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"

namespace platform {

// A rectangle of whole pixels: its bottom-left corner and its size (y up, like the screen).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Vec2Int min() const { return {x, y}; }
    constexpr Vec2Int size() const { return {width, height}; }

    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace platform
