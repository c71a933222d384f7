#pragma once

#include "combat/Truck.h"

namespace game {

// The player's truck: its life shows on the player's half of the HUD.
class PlayerTruck final : public Truck {
protected:
    void EnableLifeBar(bool _Enable) override;
    void InitLife(int _RoundIndex) override;
    void RefreshLife() override;
};

}  // namespace game
