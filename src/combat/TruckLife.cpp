/*
 * Keeps a truck's life as two entries of one stat map and turns lost life into parts flying off.
 * StartFight fixes the share of life that each part stands for, and ThrowOffFightParts compares
 * the life lost with that share and plays the parts now due. The life methods change only the
 * stats, so the caller has to throw off parts and mark the truck dead afterwards.
 */
#include "combat/TruckLife.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/TruckPart.h"
#include "core/Constants.h"
#include "core/ExtensionMethodsList.h"
#include "platform/content/FieldVisitor.h"

namespace game {

void TruckLife::Fields(platform::FieldVisitor& f) {
    f("m_Parts", m_Parts);
}

void TruckLife::ResetParts() {
    for (const auto& part : m_Parts) {
        if (part) {
            part->Reset();
        }
    }
}

void TruckLife::StartFight(platform::Random& _Random) {
    // Only the copy is shuffled, so m_Parts keeps the order that ResetParts walks.
    m_FightParts = m_Parts;
    ExtensionMethodsList::Shuffle(m_FightParts, _Random);
    m_FightPartIndex = 0;
    m_FightPartOffset = m_Parts.empty() ? 0.0f : 1.0f / static_cast<float>(m_Parts.size());
}

void TruckLife::ThrowOffFightParts() {
    if (m_FightParts.empty() || m_FightPartOffset <= 0.0f) {
        return;
    }
    // With 4 parts the share is 0.25, so life at 40% gives 0.6 / 0.25 = 2.4 and two parts are due.
    // Life below 0 gives more than 4 and is clamped to the count.
    const float lost = (1.0f - GetLifePercent()) / m_FightPartOffset;
    const int count = static_cast<int>(m_FightParts.size());
    // A NaN (no full life) throws nothing.
    const int n = std::isfinite(lost) ? std::clamp(static_cast<int>(std::floor(lost)), 0, count) : 0;
    for (int i = m_FightPartIndex; i < n; ++i) {
        if (TruckPart* part = m_FightParts[static_cast<size_t>(i)].get()) {
            part->Play();
        }
    }
    m_FightPartIndex = n;
}

float TruckLife::GetLife() const {
    return GameSystem::GetStat(m_Stats, Constants::c_StatLife);
}

float TruckLife::GetTotalLife() const {
    return GameSystem::GetStat(m_Stats, Constants::c_StatTotalLife);
}

float TruckLife::GetShownLife() const {
    return std::clamp(GetLife(), 0.0f, std::max(GetTotalLife(), 0.0f));
}

float TruckLife::GetLifePercent() const {
    return GetLife() / GetTotalLife();
}

void TruckLife::ApplyTotalLife(float _Value, ModifierType _Modifier) {
    const float oldTotal = GetTotalLife();
    GameSystem::ApplyStatModifier(m_Stats, Constants::c_StatTotalLife, _Value, _Modifier);
    const float newTotal = GetTotalLife();
    // Life moves by the same amount as full life: 50 of 100 becomes 70 of 120.
    if (newTotal != oldTotal) {
        GameSystem::ApplyStatModifier(m_Stats, Constants::c_StatLife, newTotal - oldTotal,
                                      ModifierType::OFFSET, true, 0.0f, newTotal);
    }
}

float TruckLife::ApplyLife(float _Value, ModifierType _Modifier) {
    const float oldLife = GetLife();
    GameSystem::ApplyStatModifier(m_Stats, Constants::c_StatLife, _Value, _Modifier, true,
                                  std::numeric_limits<float>::lowest(), GetTotalLife());
    // Measured after the limit is applied, so healing 30 at 90 of 100 returns 10; damage returns a
    // negative number.
    return GetLife() - oldLife;
}

}  // namespace game
