#pragma once

#include <string>

namespace platform {
class FieldVisitor;
class Sprite;
}  // namespace platform

namespace game {

// One numeric stat of a weapon ("Damage", "Cooldown", a chance) and how it grows per level: the value
// at level L is the base value times the level factor to the power L.
struct WeaponStat {
    std::string m_Key;
    bool m_IsDisplayed = true;
    bool m_SendToUnit = false;
    std::string m_DisplayName;
    std::string m_DisplaySuffix;
    bool m_IsPercent = false;
    const platform::Sprite* m_Icon = nullptr;
    float m_BaseValue = 0.0f;
    float m_LevelPercent = 1.0f;

    void Fields(platform::FieldVisitor& f);
    // The value at a level (from 0).
    float GetValue(int _Level) const;
    // The rounded value (x100 for a percentage) with its suffix; below the top level and for stats that
    // show their gain, followed by the next level's gain in green, as in "10% <color=green>(+1)</color>".
    std::string GetDisplayStat(int _Level, bool _IsMax) const;

private:
    // The value as displayed: x100 for a percentage.
    float GetShownValue(int _Level) const;
};

}  // namespace game
