#include "combat/PlayerTruck.h"

#include "platform/scene/ClassRegistry.h"
#include "ui/TruckView.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerTruck);

void PlayerTruck::EnableLifeBar(bool _Enable) {
    if (TruckView* view = TruckView::Instance()) {
        view->EnablePlayerLifeBar(_Enable);
    }
}

void PlayerTruck::InitLife(int _RoundIndex) {
    InitLifeFor(true, _RoundIndex);
}

void PlayerTruck::RefreshLife() {
    if (TruckView* view = TruckView::Instance()) {
        view->RefreshPlayerLife(GetShownLife(), GetTotalLife());
    }
}

}  // namespace game
