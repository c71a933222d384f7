/*
 * Registers the component, which adds nothing of its own to IconLabelUI.
 */
#include "ui/NewShardableUI.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(NewShardableUI);

}  // namespace game
