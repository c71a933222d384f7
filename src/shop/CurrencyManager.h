#pragma once

#include <string_view>

#include "core/SingletonMB.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Subscription.h"
#include "shop/GameCurrencyType.h"

namespace platform {
class Sprite;
}

namespace game {

// The only place a balance changes. Experience, league points and the soft currency live in the save
// store; the coins of a match (the in-level currency) live here and go with the scene. Keeps the two
// on-screen balances current, starts flying rewards when asked, and announces every change.
class CurrencyManager : public SingletonMB<CurrencyManager> {
public:
    // (_CurrencyType)
    using OnCurrencyChanged = platform::Event<GameCurrencyType>;
    OnCurrencyChanged onCurrencyChanged;

    // The largest balance a stored currency can hold.
    static constexpr int c_MaxAmount = 2147483647;

    void Fields(platform::FieldVisitor& f) override;

    // Adds `_Amount` (stored balances stop at c_MaxAmount); with `_WithAnim` the reward flies from
    // `_FromPos` (a world position when `_IsWorldPos`, else a screen position) to the landing point.
    void EarnCurrency(GameCurrencyType _Type, int _Amount, bool _WithAnim = false, bool _IsWorldPos = false,
                      platform::Vec3 _FromPos = {});
    // Takes `_Amount` away without checking the balance: callers test HasCurrency first.
    void SpendCurrency(GameCurrencyType _Type, int _Amount);
    bool HasCurrency(GameCurrencyType _Type, int _Amount) const;
    int GetCurrency(GameCurrencyType _Type) const;
    // Experience and league points to 0, coins to 0; the soft currency is never reset.
    void ResetCurrency(GameCurrencyType _Type);
    // Null for values outside the enumeration.
    const platform::Sprite* GetCurrencyIcon(GameCurrencyType _Type) const;

    // The save key of a stored currency; empty for the coins and anything else.
    static std::string_view GetSaveKey(GameCurrencyType _Type);

protected:
    void Awake() override;

private:
    void RefreshText(GameCurrencyType _Type) const;

    // Editor-set.
    platform::Vec2 m_RewardUITarget{0.5f, 0.9f};
    const platform::Sprite* m_XPRewardIcon = nullptr;
    const platform::Sprite* m_LeaguePointRewardIcon = nullptr;
    const platform::Sprite* m_SCRewardIcon = nullptr;
    const platform::Sprite* m_ILCRewardIcon = nullptr;

    int m_ILCAmount = 0;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundSetupEndedSubscription;
};

}  // namespace game
