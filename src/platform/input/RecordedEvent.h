#pragma once

#include <cstdint>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"

namespace platform {

// One line of a recording's events: what the Input received (pointer, keys, text, focus, window size),
// or what the run did outside the Input that a replay must do at the same frame (the step it took, a
// scene loaded from outside the game, a content reload).
struct RecordedEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        FocusGained,
        FocusLost,
        Resize,
        Step,
        Scene,
        Reload
    };

    // Frames stepped before it: an event of frame F is fed before the World's step F + 1.
    int64_t frame = 0;
    Type type = Type::PointerMove;
    Vec2 position;  // pointer events
    KeyCode key = KeyCode::None;
    Vec2Int size;       // Resize
    float step = 0.0f;  // Step: the real time of each frame from this one on
    std::string text;   // Text (UTF-8), Scene (its name)

    bool operator==(const RecordedEvent&) const = default;
};

}  // namespace platform
