#pragma once

#include <string>

#include "platform/math/Vec2.h"

namespace platform {
class FieldVisitor;
class World;
}  // namespace platform

namespace game {

// One steered quantity of the opponent: a level stored as "BalancingLevel_" + m_SaveKey that moves up
// when the player wins and down when the player loses. Its users clamp it to 0..1 and read it as an
// interpolation factor between the weakest (0) and the strongest (1) opponent.
struct BalancingLevel {
    std::string m_SaveKey;
    float m_DefaultValue = 0.5f;
    // x = lowest, y = highest stored level.
    platform::Vec2 m_LevelRange{0.0f, 1.0f};
    float m_WinOffset = 0.0f;
    float m_LoseOffset = 0.0f;

    void Fields(platform::FieldVisitor& f);
    // The stored level clamped to the range, or the default (as it is) while nothing is stored.
    float GetLevel(platform::World& _World) const;
    // Stores the level moved by the win or the lose offset, clamped to the range.
    void AddWinOffset(platform::World& _World) const;
    void AddLoseOffset(platform::World& _World) const;
    // Stores the default.
    void ResetLevel(platform::World& _World) const;

private:
    void Store(platform::World& _World, float _Level) const;
};

}  // namespace game
