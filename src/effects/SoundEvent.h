#pragma once

#include "platform/content/EnumNames.h"

namespace game {

// What the game plays a sound for. The scene's SoundManager names one sound for each (content), so a
// new event is one name here, one hook where the game raises it, and one line of content.
enum class SoundEvent : int {
    ButtonPress,
    ButtonRelease,
    Refused,  // a refused tap or a drop that goes back where it came from
    Buy,
    PickUp,
    Drop,
    Merge,
    Sell,
    Chain,  // a piece of the chain lighting up as its weapon fires
    Shot,   // a weapon without a shot of its own
    Hit,
    Crit,
    Burn,
    Stun,
    Heal,
    LifeSteal,
    PartOff,
    TruckDestroyed,
    RoundStart,
    FeverTime,
    ClockTick,  // each of the clock's last seconds
    Win,
    Lose,
    ChestShake,
    ChestOpen,
    RewardCard,
    CoinsFly,
    CoinsLand,
    GemsFly,
    GemsLand,
    LevelUp,
    Upgrade,
    NewWeapon,
    NewLeague,
    Guide,  // the tutorial's guide appearing with a line
    Count
};
RR_ENUM_NAMES(SoundEvent, ButtonPress, ButtonRelease, Refused, Buy, PickUp, Drop, Merge, Sell, Chain, Shot,
              Hit, Crit, Burn, Stun, Heal, LifeSteal, PartOff, TruckDestroyed, RoundStart, FeverTime,
              ClockTick, Win, Lose, ChestShake, ChestOpen, RewardCard, CoinsFly, CoinsLand, GemsFly, GemsLand,
              LevelUp, Upgrade, NewWeapon, NewLeague, Guide)

}  // namespace game
