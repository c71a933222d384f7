#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Keyboard keys the game and its tools can ask about, independent of any windowing library.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// The key's name as scripts and logs spell it ("A", "Alpha1", "Escape", "F5"); "None" for None.
std::string_view KeyCodeName(KeyCode key);
// The key with that name (case-sensitive); empty for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace platform
