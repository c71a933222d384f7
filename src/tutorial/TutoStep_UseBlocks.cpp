/*
 * Registers the step as a component; its behaviour is all inherited from TutoStep.
 */
#include "tutorial/TutoStep_UseBlocks.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(TutoStep_UseBlocks);

}  // namespace game
