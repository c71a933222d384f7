/*
 * Loads one league's settings from content and checks them. Fields binds each member to its
 * content key, and Validate then reports bad values under those same keys. Validate changes
 * nothing: it only adds to the error list.
 */
#include "progression/LeagueData.h"

#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_ASSET(LeagueData);

void LeagueData::Fields(platform::FieldVisitor& f) {
    f("m_LeagueKey", m_LeagueKey);
    f("m_Order", m_Order);
    f("m_LeagueDisplayName", m_LeagueDisplayName);
    f("m_LeagueIcon", m_LeagueIcon);
    f("m_LeagueColor", m_LeagueColor);
    f("m_PlayerCount", m_PlayerCount);
    f("m_MaxScore", m_MaxScore);
    f("m_WinXPPointAmount", m_WinXPPointAmount);
    f("m_LoseXPPointAmount", m_LoseXPPointAmount);
    f("m_WinSCAmount", m_WinSCAmount);
    f("m_LoseSCAmount", m_LoseSCAmount);
    f("m_WinLeaguePoint", m_WinLeaguePoint);
    f("m_FailLeaguePoint", m_FailLeaguePoint);
    f("m_WinWeaponShardCount", m_WinWeaponShardCount);
    f("m_LoseWeaponShardCount", m_LoseWeaponShardCount);
    f("m_WinMinShardCountByWeapon", m_WinMinShardCountByWeapon);
    f("m_LoseMinShardCountByWeapon", m_LoseMinShardCountByWeapon);
    f("m_WinWeaponCount", m_WinWeaponCount);
    f("m_LoseWeaponCount", m_LoseWeaponCount);
}

// Every check runs whatever the earlier ones found, so one pass lists all the problems of an
// asset. A top score of 0 and a player count of 0 are both errors.
void LeagueData::Validate(platform::ContentErrors& errors) {
    // The rank divides the score by the top score.
    if (m_MaxScore <= 0) {
        errors.Add("m_MaxScore", "must be positive, got " + std::to_string(m_MaxScore));
    }
    if (m_PlayerCount < 1) {
        errors.Add("m_PlayerCount", "must be at least 1, got " + std::to_string(m_PlayerCount));
    }
    // Pairs each amount with its key, so one loop can name the field at fault. A new amount needs
    // a row here as well as a line in Fields, or it goes unchecked.
    const std::pair<const char*, int> amounts[] = {
        {"m_WinXPPointAmount", m_WinXPPointAmount},
        {"m_LoseXPPointAmount", m_LoseXPPointAmount},
        {"m_WinSCAmount", m_WinSCAmount},
        {"m_LoseSCAmount", m_LoseSCAmount},
        {"m_WinLeaguePoint", m_WinLeaguePoint},
        {"m_FailLeaguePoint", m_FailLeaguePoint},
        {"m_WinWeaponShardCount", m_WinWeaponShardCount},
        {"m_LoseWeaponShardCount", m_LoseWeaponShardCount},
        {"m_WinMinShardCountByWeapon", m_WinMinShardCountByWeapon},
        {"m_LoseMinShardCountByWeapon", m_LoseMinShardCountByWeapon},
        {"m_WinWeaponCount", m_WinWeaponCount},
        {"m_LoseWeaponCount", m_LoseWeaponCount},
    };
    for (const auto& [field, amount] : amounts) {
        // Zero passes, so a league may grant nothing of a kind; -5 is reported as "must not be
        // negative, got -5".
        if (amount < 0) {
            errors.Add(field, "must not be negative, got " + std::to_string(amount));
        }
    }
    if (m_LeagueIcon == nullptr) {
        errors.Add("m_LeagueIcon", "must name the league's icon");
    }
}

}  // namespace game
