#include "shop/CurrencyView.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(CurrencyView);

}  // namespace game
