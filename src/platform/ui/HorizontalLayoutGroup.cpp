/*
 * Registers HorizontalLayoutGroup as a component; its arranging is inherited from
 * LinearLayoutGroup.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace platform
