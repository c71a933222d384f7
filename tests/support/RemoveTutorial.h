#pragma once

namespace test {

class TestWorld;

// Takes the tutorial out of a freshly loaded Game scene before its first frame: a fresh save then
// plays its first match (against the trainer, with the first piece of the tutorial family on offer)
// without the guide pausing it, for tests of everything else in that match.
void RemoveTutorial(TestWorld& _World);

}  // namespace test
