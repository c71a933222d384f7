#pragma once

#include <string>

#include "core/SingletonMB.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class Prefab;
}

namespace game {

class ChoiceBoard;
class GridGPObject;

// The shop of the round setup: builds the choice board and mounts the player's weapons when the game
// starts, grants each round's coins, keeps the buy button current, sells pieces for coins into the
// first free board slot, and ends the setup early on the fight button.
class ChoiceManager : public SingletonMB<ChoiceManager> {
public:
    // (_Object): the piece just bought.
    using OnGridObjectBought = platform::Event<GridGPObject*>;
    OnGridObjectBought onGridObjectBought;

    void Fields(platform::FieldVisitor& f) override;
    // The board's slots and sell zone lie in the round setup's view, where the board is placed.
    void Validate(platform::ContentErrors& errors) const override;

    // Buys a piece when the balance covers the price and the board has a free slot; otherwise nothing.
    void OnBuyButton();
    // Ends the round setup: the fight starts.
    void OnFightButton();
    ChoiceBoard* GetBoard() const;
    // A purchase is possible now.
    bool CanBuy() const;
    // Why a buy is refused, as the buy button floats it: "Not enough coins" below the price (said
    // first), else "Board full" with no free slot; "" when a buy would go through.
    std::string GetBuyRefusal() const;

protected:
    void Awake() override;

private:
    void OnGameStarted();
    void OnRoundSetupStarted(int _RoundIndex);
    void OnRoundSetupEnded(int _RoundIndex);
    void Buy();
    void RefreshBuyButton() const;
    void CreatePlayerWeapons();

    // Editor-set.
    const platform::Prefab* m_ChoiceBoardPrefab = nullptr;
    platform::Vec3 m_ChoiceBoardPos{};

    platform::Ref<ChoiceBoard> m_ChoiceBoard;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundSetupEndedSubscription;
    platform::Subscription m_SetupChangedSubscription;
    platform::Subscription m_CurrencyChangedSubscription;
};

}  // namespace game
