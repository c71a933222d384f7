#pragma once

#include "tutorial/TutoStep.h"

namespace game {

// The in-match step of a first-time player's first round setup. Its scripted guidance is not written
// yet: the step only carries its key, so the game can tell whether the first match has been played.
class TutoStep_UseBlocks final : public TutoStep {};

}  // namespace game
