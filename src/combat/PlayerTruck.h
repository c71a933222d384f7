#pragma once

#include "combat/Truck.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace game {

class GridGP;
class PathSender;

// The player's truck: its life shows on the player's half of the HUD, and it carries the player's
// grid on its bed, built when the game starts; every change the player makes to the grid refreshes the
// slots' power labels. When it loses a round it shows the lose effect.
class PlayerTruck final : public Truck {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    GridGP* GetGrid() const;
    // The treadmill sender set in content for this truck; nothing in the fight uses it.
    PathSender* GetTreadmillSender() const;

protected:
    void Awake() override;
    void OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) override;
    void EnableLifeBar(bool _Enable) override;
    void InitLife(int _RoundIndex) override;
    void RefreshLife() override;

private:
    platform::Ref<GridGP> m_Grid;
    platform::Ref<PathSender> m_TreadmillSender;

    platform::Subscription m_SetupChangedSubscription;
    platform::Subscription m_GameStartedSubscription;
};

}  // namespace game
