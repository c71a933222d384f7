/*
 * Registers the Enviro component, which adds no behaviour of its own.
 */
#include "effects/Enviro.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(Enviro);

}  // namespace game
