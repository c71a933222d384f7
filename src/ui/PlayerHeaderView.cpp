#include "ui/PlayerHeaderView.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerHeaderView);

}  // namespace game
