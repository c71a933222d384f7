#pragma once

namespace test {

class TestWorld;

// Does what the tutorial overlay shows, the way a player's finger would: taps the validation button
// when it is up, else the hole that takes a tap, else drags along the hand that moves, then lets the
// game settle. Returns false when the overlay asks for nothing it can do.
bool FollowTutorialOnce(TestWorld& _World);

}  // namespace test
