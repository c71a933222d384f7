#include "platform/render/Screen.h"

#include "platform/scene/World.h"

namespace platform {

void Screen::SetPixelSize(Vec2Int size) {
    if (size.x > 0 && size.y > 0) {
        m_Size = size;
    }
}

Screen& Screen::Of(World& world) {
    return world.Extension<Screen>();
}

int Screen::width() {
    return Of(World::Current()).m_Size.x;
}

int Screen::height() {
    return Of(World::Current()).m_Size.y;
}

Vec2 Screen::size() {
    return Of(World::Current()).m_Size.ToVec2();
}

}  // namespace platform
