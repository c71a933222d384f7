// A fight at its peak, for the benchmarks that time one: a later match than the guided first one (whose
// guide stops the clock), played at time scale 1, three weapons a side, chains of ten or more pieces on the
// player's grid, the opponent's slots full of blocks, and about the asked number of bullets in flight
// (about 470 for 400; each doubling of the ask raises the pieces' merge level by one).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "grid/GridGPObjectData.h"
#include "platform/math/Vec2Int.h"

namespace game {
class GridGP;
class Truck;
}  // namespace game

namespace platform {
class Audio;
class Prefab;
class Resources;
class World;
}  // namespace platform

namespace app {
class AutoplayRunner;
}  // namespace app

class PeakFight {
public:
    // A fresh save played by the bot through its guided first match into the second one's round setup;
    // there the fight is laid out (weapons, chains, blocks) and started, then played 180 frames into its
    // steady state. Empty `error()` once it is.
    explicit PeakFight(long _Bullets);
    ~PeakFight();
    PeakFight(const PeakFight&) = delete;
    PeakFight& operator=(const PeakFight&) = delete;

    const std::string& error() const { return m_Error; }
    // One frame of 1/60 s.
    void Step();
    size_t BulletCount() const;
    // The particles of the hit effects (and any other effect) alive now, and the bullets drawing a trail.
    size_t ParticleCount() const;
    size_t TrailCount() const;
    platform::World& world() const { return *m_World; }
    platform::Audio& audio() const;
    platform::Resources& resources() const;
    float TimeScale() const;
    bool Fighting() const;
    int FewestWeapons() const { return std::min(m_PlayerWeapons, m_EnemyWeapons); }

private:
    static int MergeLevelFor(long _Bullets);
    bool InSecondRoundSetup(const app::AutoplayRunner& _Runner) const;
    static int MountedWeapons(const game::Truck& _Truck);
    void Place(game::GridGP* _Grid, const platform::Prefab& _Prefab, platform::Vec2Int _Cell);

    std::unique_ptr<platform::World> m_World;
    std::unique_ptr<platform::Prefab> m_Single;
    std::unique_ptr<platform::Prefab> m_Domino;
    game::GridGPObjectData m_Data;
    int m_MergeLevel;
    std::string m_Error;
    int m_PlayerWeapons = 0;
    int m_EnemyWeapons = 0;
};
