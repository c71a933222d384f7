/*
 * Registers the vertical layout group as a component class.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace platform
