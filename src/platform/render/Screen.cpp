/*
 * Fits the 9:16 play column into a window and converts window positions to column positions. Both
 * setters store the window and its column together, so the two stay in step for WindowToScreen.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cstdint>

#include "platform/scene/World.h"

namespace platform {

// A 1920 x 1080 window is too wide: the exact width 607.5 rounds to 608, and x is (1920 - 608) / 2
// = 656.
RectInt Screen::PlayColumnOf(Vec2Int window) {
    if (window.x <= 0 || window.y <= 0) {
        return {0, 0, std::max(window.x, 0), std::max(window.y, 0)};
    }
    // Whole-number arithmetic, so a window of exactly 9:16 (540 x 960) is its own column.
    const auto wx = static_cast<std::int64_t>(window.x);
    const auto wy = static_cast<std::int64_t>(window.y);
    std::int64_t w = wx;
    std::int64_t h = wy;
    if (wx * kAspect.y > wy * kAspect.x) {
        w = std::max<std::int64_t>(1, (wy * kAspect.x * 2 + kAspect.y) / (kAspect.y * 2));  // rounded
    } else {
        h = std::max<std::int64_t>(1, (wx * kAspect.y * 2 + kAspect.x) / (kAspect.x * 2));
    }
    w = std::min(w, wx);
    h = std::min(h, wy);
    return {static_cast<int>((wx - w) / 2), static_cast<int>((wy - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

void Screen::SetWindowSize(Vec2Int window) {
    // A size with a zero or negative side is ignored, so the last usable column stays.
    if (window.x > 0 && window.y > 0) {
        m_Window = window;
        m_Column = PlayColumnOf(window);
    }
}

void Screen::SetPixelSize(Vec2Int size) {
    if (size.x > 0 && size.y > 0) {
        m_Window = size;
        m_Column = {0, 0, size.x, size.y};
    }
}

Vec2 Screen::WindowToScreen(Vec2 window) const {
    // Only the origin shifts; nothing is scaled or clamped.
    return {window.x - static_cast<float>(m_Column.x), window.y - static_cast<float>(m_Column.y)};
}

Screen& Screen::Of(World& world) {
    return world.Extension<Screen>();
}

}  // namespace platform
