/*
 * Computes what a weapon stat is worth at a level and builds the text shown for it, both from the
 * same power formula.
 */
#include "progression/WeaponStat.h"

#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Rounding.h"

namespace game {

void WeaponStat::Fields(platform::FieldVisitor& f) {
    f("m_Key", m_Key);
    f("m_IsDisplayed", m_IsDisplayed);
    f("m_SendToUnit", m_SendToUnit);
    f("m_DisplayName", m_DisplayName);
    f("m_DisplaySuffix", m_DisplaySuffix);
    f("m_IsPercent", m_IsPercent);
    f("m_Icon", m_Icon);
    f("m_BaseValue", m_BaseValue);
    f("m_LevelPercent", m_LevelPercent);
}

float WeaponStat::GetValue(int _Level) const {
    // With base 20 and factor 1.5, level 0 gives 20, level 1 gives 30 and level 2 gives 45.
    return m_BaseValue * std::pow(m_LevelPercent, static_cast<float>(_Level));
}

float WeaponStat::GetShownValue(int _Level) const {
    const float value = GetValue(_Level);
    return m_IsPercent ? value * 100.0f : value;
}

std::string WeaponStat::GetDisplayStat(int _Level, bool _IsMax) const {
    const float value = GetShownValue(_Level);
    std::string text = std::to_string(platform::RoundHalfEven(value)) + m_DisplaySuffix;
    if (!m_SendToUnit || _IsMax) {
        return text;
    }
    // The gain is rounded on its own: 10.4 growing to 11.6 reads 10 (+1). A stat that shrinks with
    // level shows no gain.
    const float gain = GetShownValue(_Level + 1) - value;
    if (gain > 0.0f) {
        text += " <color=green>(+" + std::to_string(platform::RoundHalfEven(gain)) + ")</color>";
    }
    return text;
}

}  // namespace game
