/*
 * Registers RectMask2D as a component; the class itself adds no members.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(RectMask2D);

}  // namespace platform
