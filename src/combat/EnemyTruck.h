#pragma once

#include "combat/Truck.h"

namespace game {

// The opponent's truck: its life shows on the opponent's half of the HUD. When it loses a round it
// shows the lose effect.
class EnemyTruck final : public Truck {
protected:
    void OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) override;
    void EnableLifeBar(bool _Enable) override;
    void InitLife(int _RoundIndex) override;
    void RefreshLife() override;
};

}  // namespace game
