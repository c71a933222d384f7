#pragma once

#include <string_view>
#include <vector>

#include "core/GameSystem.h"
#include "core/IStatModifier.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Random;
}  // namespace platform

namespace game {

class TruckPart;

// A truck's life and the parts it throws off as it drops. The life is two stats: "TotalLife" (full life)
// and "Life" (current life). Each fight shuffles the parts; one flies off per equal share of full life
// lost, and all go back on at the next round setup. Alive from the start of each fight until death.
class TruckLife {
public:
    void Fields(platform::FieldVisitor& f);

    const std::vector<platform::Ref<TruckPart>>& GetParts() const { return m_Parts; }
    // Every part back on the truck, in list order.
    void ResetParts();
    // A fight starts: its own shuffle of the parts (from the World's random), none thrown off yet.
    void StartFight(platform::Random& _Random);
    // Plays the parts that the life fraction calls for and that have not flown yet; after a heal the
    // count moves back, so later hits throw those parts again.
    void ThrowOffFightParts();
    int GetFightPartIndex() const { return m_FightPartIndex; }
    size_t GetFightPartCount() const { return m_FightParts.size(); }

    bool IsAlive() const { return m_IsAlive; }
    void SetAlive(bool _Alive) { m_IsAlive = _Alive; }

    float GetStat(std::string_view _Key) const { return GameSystem::GetStat(m_Stats, _Key); }
    float GetLife() const;
    float GetTotalLife() const;
    // Current life within [0, full life].
    float GetShownLife() const;
    // Current life over full life; may be negative after a killing hit.
    float GetLifePercent() const;
    // Full life; the current life follows a change of it and never exceeds it.
    void ApplyTotalLife(float _Value, ModifierType _Modifier);
    // Current life, never above full life (it may go below 0). Returns how much it rose.
    float ApplyLife(float _Value, ModifierType _Modifier);

private:
    // Editor-set.
    std::vector<platform::Ref<TruckPart>> m_Parts;

    bool m_IsAlive = false;
    int m_FightPartIndex = 0;
    float m_FightPartOffset = 0.0f;
    std::vector<platform::Ref<TruckPart>> m_FightParts;
    StatMap m_Stats;
};

}  // namespace game
