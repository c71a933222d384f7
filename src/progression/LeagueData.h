#pragma once

#include <string>

#include "platform/content/DataAsset.h"
#include "platform/math/Color.h"

namespace platform {
class FieldVisitor;
class Sprite;
}  // namespace platform

namespace game {

// One league of the climb (content/Leagues/): the size of its made-up leaderboard, the score that
// reaches the top, and every end-of-match reward paid while the player is in it. Leagues follow each
// other by m_Order.
class LeagueData final : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;
    // A positive top score, at least one rank, no negative reward.
    void Validate(platform::ContentErrors& errors) override;

    std::string m_LeagueKey;
    int m_Order = 0;
    std::string m_LeagueDisplayName;
    const platform::Sprite* m_LeagueIcon = nullptr;
    // Background of the leaderboard rows.
    platform::Color m_LeagueColor = platform::Color::White();
    // Ranks on the leaderboard: the last rank.
    int m_PlayerCount = 100;
    // League points that reach rank 1.
    int m_MaxScore = 100;
    int m_WinXPPointAmount = 0;
    // Declared for the editor: the experience after a loss is a share of the win's.
    int m_LoseXPPointAmount = 0;
    int m_WinSCAmount = 0;
    int m_LoseSCAmount = 0;
    int m_WinLeaguePoint = 0;
    // League points lost with a match (never more than the player has).
    int m_FailLeaguePoint = 0;
    // The chest: shards in all, minimum shards per rewarded weapon, weapons rewarded.
    int m_WinWeaponShardCount = 0;
    int m_LoseWeaponShardCount = 0;
    int m_WinMinShardCountByWeapon = 0;
    int m_LoseMinShardCountByWeapon = 0;
    int m_WinWeaponCount = 0;
    int m_LoseWeaponCount = 0;
};

}  // namespace game
