#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "shop/ShownBalances.h"

namespace game {

// The menu built after a match shows what the match paid: its counters (gems, the experience bar)
// start from what the header showed before the match, the gains fly in from the middle of the screen,
// and the counters tick up to the balances as they land. Only the counters lag: the balances are
// already stored. A new level is announced first, before the weapons it unlocks, and the counters move
// once every announcement is closed. A change of balance in the menu shows the true values at once.
class RewardArrival : public platform::Component {
public:
    // (_Level), raised when the ticking bar reaches a new level.
    platform::Event<int> onLevelShown;

    void Fields(platform::FieldVisitor& f) override;

    bool IsPlaying() const { return m_IsPlaying; }
    // Of the arrival under way: where the counters start and end.
    const ShownBalances::Values& GetFrom() const { return m_From; }
    const ShownBalances::Values& GetTo() const { return m_To; }

    static constexpr const char* c_LevelUpHeader = "Level Up!";

protected:
    void Awake() override;
    void Start() override;

private:
    ShownBalances::Values Balances() const;
    // The counters showing `_Soft` gems and the player at `_Level` with `_XP`.
    void Show(int _Soft, int _Level, int _XP) const;
    void Remember();
    // Experience from (_Level, _XP) to the arrival's end, over the goals of the levels in between.
    long long XPGained() const;
    platform::Sequence Arrive();

    // Editor-set.
    float m_StartDelay = 0.3f;
    float m_LandDelay = 0.8f;
    float m_TickDuration = 0.6f;

    ShownBalances::Values m_From;
    ShownBalances::Values m_To;
    bool m_IsPlaying = false;
    bool m_InMatch = false;
    platform::Subscription m_CurrencySubscription;
    platform::Subscription m_GameStartedSubscription;
};

}  // namespace game
