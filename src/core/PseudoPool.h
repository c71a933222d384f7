#pragma once

#include <string>
#include <vector>

namespace platform {
class FieldVisitor;
class Random;
}  // namespace platform

namespace game {

// A list of made-up player names, for opponents and leaderboard rows. Each user holds its own pool as
// an editor field; nothing in the game changes the list.
struct PseudoPool {
    std::vector<std::string> _strings;

    void Fields(platform::FieldVisitor& f);

    // One name, drawn at random, whose length in characters is strictly greater than the minimum and,
    // unless the maximum is -1, strictly smaller than the maximum. The empty string (and a warning) when
    // no name fits or the bounds contradict each other.
    // Draws from `_random` (the World's, through the component that holds the pool).
    std::string GetRandomString(int _minCharacterCount, int _maxCharacterCount,
                                platform::Random& _random) const;
};

}  // namespace game
