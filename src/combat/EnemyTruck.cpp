/*
 * Connects the shared Truck behaviour to the enemy side of TruckView, passing on life bar
 * visibility and life values and doing nothing while no view exists.
 */
#include "combat/EnemyTruck.h"

#include "platform/scene/ClassRegistry.h"
#include "ui/TruckView.h"

namespace game {

RR_REGISTER_COMPONENT(EnemyTruck);

void EnemyTruck::OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) {
    Truck::OnRoundFightCollapse(_RoundIndex, _IsLastRound, _HasPlayerWon);
    // A player win means this truck lost, so only then does the end effect appear.
    if (_HasPlayerWon) {
        SpawnEndFX(_IsLastRound);
    }
}

void EnemyTruck::EnableLifeBar(bool _Enable) {
    if (TruckView* view = TruckView::Instance(world())) {
        view->EnableEnemyLifeBar(_Enable);
    }
}

void EnemyTruck::InitLife(int _RoundIndex) {
    InitLifeFor(false, _RoundIndex);
}

void EnemyTruck::RefreshLife() {
    if (TruckView* view = TruckView::Instance(world())) {
        view->RefreshEnemyLife(GetShownLife(), GetTotalLife());
    }
}

}  // namespace game
