#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"

namespace platform {

class World;

// The size of the screen the World draws to, in pixels. The draw pass keeps it at the renderer's output
// size; a World without a renderer keeps the portrait default, so interface layout and screen positions
// (what tests and the autoplay bot tap) are the same as in the default window.
class Screen {
public:
    static constexpr Vec2Int kDefaultSize{540, 960};

    explicit Screen(World&) {}

    Vec2Int pixelSize() const { return m_Size; }
    void SetPixelSize(Vec2Int size);

    // The current World's screen.
    static Screen& Of(World& world);
    static int width();
    static int height();
    static Vec2 size();

private:
    Vec2Int m_Size = kDefaultSize;
};

}  // namespace platform
