#include "combat/EnemyTruck.h"

#include "platform/scene/ClassRegistry.h"
#include "ui/TruckView.h"

namespace game {

RR_REGISTER_COMPONENT(EnemyTruck);

void EnemyTruck::EnableLifeBar(bool _Enable) {
    if (TruckView* view = TruckView::Instance()) {
        view->EnableEnemyLifeBar(_Enable);
    }
}

void EnemyTruck::InitLife(int _RoundIndex) {
    InitLifeFor(false, _RoundIndex);
}

void EnemyTruck::RefreshLife() {
    if (TruckView* view = TruckView::Instance()) {
        view->RefreshEnemyLife(GetShownLife(), GetTotalLife());
    }
}

}  // namespace game
