/*
 * Converts between key codes and their names through one table indexed by the enum's value, so
 * both directions agree as long as the table follows the enum's order.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {

namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

constexpr bool EveryKeyNamed() {
    // With too few names the array's tail is filled with empty views, which this finds at compile
    // time; too many don't compile. Two swapped names would pass.
    for (std::string_view n : kNames) {
        if (n.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(EveryKeyNamed(), "every KeyCode needs a name, in enum order");

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // Count and anything beyond it give an empty name.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // No entry is empty, so an empty name finds nothing, whereas "None" finds KeyCode::None.
        if (kNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace platform
