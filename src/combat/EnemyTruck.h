#pragma once

#include "combat/Truck.h"

namespace game {

// The opponent's truck: its life shows on the opponent's half of the HUD.
class EnemyTruck final : public Truck {
protected:
    void EnableLifeBar(bool _Enable) override;
    void InitLife(int _RoundIndex) override;
    void RefreshLife() override;
};

}  // namespace game
