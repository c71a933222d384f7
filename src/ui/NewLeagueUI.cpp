/*
 * Registers the component; its behaviour comes entirely from IconLabelUI.
 */
#include "ui/NewLeagueUI.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(NewLeagueUI);

}  // namespace game
