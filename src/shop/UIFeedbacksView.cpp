#include "shop/UIFeedbacksView.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(UIFeedbacksView);

}  // namespace game
