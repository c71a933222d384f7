#pragma once

#include "platform/content/EnumNames.h"
#include "platform/math/Vec2.h"
#include "platform/render/TextLayout.h"

namespace platform {

// Where content sits in a box: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
RR_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight)

inline HorizontalAlign HorizontalOf(TextAnchor a) {
    return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}

inline VerticalAlign VerticalOf(TextAnchor a) {
    return static_cast<VerticalAlign>(static_cast<int>(a) / 3);
}

// The anchor as fractions of a box from its bottom-left corner: (0, 1) upper left ... (1, 0) lower right.
inline Vec2 FractionOf(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace platform
