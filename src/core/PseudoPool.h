#pragma once

#include <string>
#include <vector>

namespace platform {
class FieldVisitor;
}

namespace game {

// A list of made-up player names, for opponents and leaderboard rows. Each user holds its own pool as
// an editor field; nothing in the game changes the list.
struct PseudoPool {
    std::vector<std::string> _strings;

    void Fields(platform::FieldVisitor& f);

    // One name, drawn at random, whose length in characters is strictly greater than the minimum and,
    // unless the maximum is -1, strictly smaller than the maximum. The empty string (and a warning) when
    // no name fits or the bounds contradict each other.
    std::string GetRandomString(int _minCharacterCount, int _maxCharacterCount) const;
};

}  // namespace game
