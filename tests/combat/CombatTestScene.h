#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vec2Int.h"
#include "progression/WeaponData.h"
#include "support/TestWorld.h"

namespace platform {
class Prefab;
}

namespace game {
class EnemyTruck;
class GridGP;
class GridGPObject;
class PlayerTruck;
class Truck;
class Weapon;
class WeaponSlot;
}  // namespace game

namespace test {

// A match with the shipped trucks and nothing else around them: the phase machine, the game manager
// (which builds both trucks and starts the first round setup), the save store and the grid manager (with
// the shipped connector and shot line); no weapon
// manager, no opponent generator. Tests mount the weapons they need and drive the phases themselves.
class CombatTestScene {
public:
    CombatTestScene();
    ~CombatTestScene();

    TestWorld& tw() { return m_World; }
    platform::World& world() { return m_World.world(); }
    game::PlayerTruck* player() const;
    game::EnemyTruck* enemy() const;
    game::WeaponSlot* slot(bool _IsPlayer, size_t _Index) const;
    game::GridGP* grid() const;

    // A template from a document held by the test (it lives as long as the scene).
    const platform::Prefab* MakePrefab(const nlohmann::json& _Document);
    // A weapon definition held by the test: `_Stats` are (key, value at level 0) pairs, each growing
    // by `_LevelPercent` per level.
    game::WeaponData* MakeData(const platform::Prefab* _Prefab,
                               std::vector<std::pair<std::string, float>> _Stats, float _LevelPercent = 1.0f);
    // Creates the weapon as the buying side and the opponent do, and mounts it on the slot.
    game::Weapon* Mount(game::WeaponData* _Data, bool _IsPlayer, size_t _SlotIndex, int _Level = 0);

    // A one-cell piece of the shipped block (an input and an output) whose action fires `_Bullets`
    // bullets every `_CountToPlay` hits, attached on the cell.
    game::GridGPObject* PlacePiece(platform::Vec2Int _Cell, int _Bullets, int _CountToPlay = 1);

    void StartFight();
    double Now();

private:
    TestWorld m_World;
    std::vector<std::unique_ptr<platform::Prefab>> m_Prefabs;
    std::vector<std::unique_ptr<game::WeaponData>> m_Data;
    std::vector<std::unique_ptr<platform::DataAsset>> m_Assets;
};

}  // namespace test
