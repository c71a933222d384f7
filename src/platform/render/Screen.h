#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/render/RectInt.h"

namespace platform {

class World;

// The game's one screen: the play column, a 9:16 rectangle centred in the window and as large as fits.
// Wider windows get bars left and right of it, taller ones above and below. Everything the game calls
// screen pixels is the column's (origin its bottom-left corner, y up): the camera's screen points, the
// pointer and the canvases, so the interface stays on what it points at whatever the window's shape.
//
// The draw pass keeps the window size at the renderer's output size and the window backend gives the
// pointer in column pixels. A World without a renderer keeps the portrait default, so interface layout
// and screen positions (what tests and the autoplay bot tap) are the same as in the default window.
class Screen {
public:
    static constexpr Vec2Int kDefaultSize{540, 960};
    // The play column's shape, width to height.
    static constexpr Vec2Int kAspect{9, 16};
    // What the bars outside the play column are filled with.
    static constexpr Color kLetterboxColor{0.04f, 0.05f, 0.07f, 1.0f};

    explicit Screen(World&) {}

    // The screen (the play column), in pixels.
    Vec2Int pixelSize() const { return m_Column.size(); }
    // The whole window (the renderer's output), in pixels.
    Vec2Int windowSize() const { return m_Window; }
    // Where the play column lies in the window: window pixels, origin bottom-left, y up.
    RectInt playColumn() const { return m_Column; }

    // Fits the play column to a window of `window` pixels.
    void SetWindowSize(Vec2Int window);
    // Makes the screen exactly `size` with no bars (the window is the column): tests and headless runs.
    void SetPixelSize(Vec2Int size);
    // A window pixel (origin bottom-left, y up) in screen pixels; outside the column it lies outside
    // 0..pixelSize().
    Vec2 WindowToScreen(Vec2 window) const;

    // The play column of a window of `window` pixels: whole pixels, centred (an odd pixel left over goes
    // to the right or top bar).
    static RectInt PlayColumnOf(Vec2Int window);

    // The World's screen.
    static Screen& Of(World& world);

private:
    Vec2Int m_Window = kDefaultSize;
    RectInt m_Column{0, 0, kDefaultSize.x, kDefaultSize.y};
};

}  // namespace platform
