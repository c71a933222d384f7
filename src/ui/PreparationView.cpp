#include "ui/PreparationView.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(PreparationView);

}  // namespace game
