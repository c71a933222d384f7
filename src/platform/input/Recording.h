#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/RecordedEvent.h"
#include "platform/math/Vec2Int.h"

namespace platform {

// A run as a small text file a person can read and edit (docs/RECORDING.md): how it started (the seed,
// the save's key-value pairs, the content's hash, the build's version, the first scene, the screen),
// then every event with its frame, then the frame it ended at.
class Recording {
public:
    static constexpr std::string_view kHeader = "rigrumble-recording 1";

    // One key-value pair of the starting save.
    struct SaveValue {
        std::string key;
        std::variant<int, float, std::string> value;
        bool operator==(const SaveValue&) const = default;
    };

    std::string version;
    uint32_t seed = 0;
    std::string contentHash;
    std::string scene = "Boot";
    Vec2Int screen{540, 960};
    std::vector<SaveValue> save;
    std::vector<RecordedEvent> events;  // by frame, oldest first
    int64_t endFrame = 0;

    // The file's text.
    std::string Write() const;
    // Reads a file's text. On a problem: nothing, and `error` is "line N: what is wrong".
    static std::optional<Recording> Parse(std::string_view text, std::string& error);
};

}  // namespace platform
