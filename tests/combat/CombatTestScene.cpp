/*
 * Builds a small match with both trucks and lets combat tests make prefabs, weapon data, mounted
 * weapons and grid pieces from values in code. The constructor builds the scene and steps it once;
 * the accessors then look the trucks, slots and grid up through the world's managers. Whatever is
 * made from code is owned by this object in m_Prefabs, m_Data and m_Assets, and callers get plain
 * pointers that must not outlive it. The usual order is MakeData, Mount, then StartFight.
 */
#include "combat/CombatTestScene.h"

#include <gtest/gtest.h>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridManager.h"
#include "match/GameManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace test {

using nlohmann::json;

namespace {

const char* const kScene = R"({"name": "Match", "children": [
  {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
  {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
  {"name": "GridManager", "components": [{"type": "GridManager",
     "m_GridBlockConnectorPrefab": "@prefabs/grid/connector", "m_GridLinkPrefab": "@prefabs/grid/link"}]},
  {"name": "GameManager", "components": [{"type": "GameManager",
     "m_PlayerTruckPrefab": "@prefabs/trucks/PlayerTruck", "m_PlayerTruckPos": [-2.6, 0, 0],
     "m_EnemyTruckPrefab": "@prefabs/trucks/EnemyTruck", "m_EnemyTruckPos": [2.6, 0, 0],
     "m_TruckBaseLife": 1000, "m_TruckLifeOffset": 0}]}
]})";

}  // namespace

CombatTestScene::CombatTestScene() {
    m_World.Build(kScene);
    m_World.Step(1);  // the game manager starts: trucks, game started, first round setup
}

// Defaulted in this file, where the includes supply the complete types that unique_ptr needs in
// order to delete what it owns.
CombatTestScene::~CombatTestScene() = default;

// Asks the manager on each call and keeps no copy. The manager is used without a null check, so
// the scene has to be built first.
game::PlayerTruck* CombatTestScene::player() const {
    return game::GameManager::Instance(m_World.world())->GetPlayerTruck();
}

game::EnemyTruck* CombatTestScene::enemy() const {
    return game::GameManager::Instance(m_World.world())->GetEnemyTruck();
}

game::WeaponSlot* CombatTestScene::slot(bool _IsPlayer, size_t _Index) const {
    // The casts give both arms of the conditional one common type, as the two truck classes do not
    // convert to each other. An index past the last slot throws from at().
    const game::Truck* truck =
        _IsPlayer ? static_cast<const game::Truck*>(player()) : static_cast<const game::Truck*>(enemy());
    return truck->GetWeaponSlots().at(_Index).get();
}

game::GridGP* CombatTestScene::grid() const {
    return game::GridManager::Instance(m_World.world())->GetPlayerGrid();
}

const platform::Prefab* CombatTestScene::MakePrefab(const json& _Document) {
    // The document is copied, so the caller's JSON may be a temporary. The vector holds pointers,
    // so prefabs handed out earlier stay where they are as it grows.
    m_Prefabs.push_back(std::make_unique<platform::Prefab>(world().resources(), "(test prefab)",
                                                           std::make_unique<json>(_Document)));
    return m_Prefabs.back().get();
}

game::WeaponData* CombatTestScene::MakeData(const platform::Prefab* _Prefab,
                                            std::vector<std::pair<std::string, float>> _Stats,
                                            float _LevelPercent) {
    auto data = std::make_unique<game::WeaponData>();
    // The number of data made so far keeps keys apart within one scene: test_weapon_0, then
    // test_weapon_1. The same level percentage goes to each stat.
    data->m_Key = "test_weapon_" + std::to_string(m_Data.size());
    data->m_MaxLevel = 10;
    data->m_WeaponPrefab = _Prefab;
    for (const auto& [key, value] : _Stats) {
        game::WeaponStat stat;
        stat.m_Key = key;
        stat.m_BaseValue = value;
        stat.m_LevelPercent = _LevelPercent;
        data->m_Stats.push_back(stat);
    }
    m_Data.push_back(std::move(data));
    // The local pointer is empty after the move, so the address comes from the vector.
    return m_Data.back().get();
}

game::Weapon* CombatTestScene::Mount(game::WeaponData* _Data, bool _IsPlayer, size_t _SlotIndex, int _Level) {
    game::Weapon* weapon = game::Weapon::Create(*_Data, _IsPlayer, _Level, world().scene());
    if (weapon == nullptr) {
        // A non-fatal failure and a null return, because the fatal ASSERT macros work only in
        // functions that return void. Callers that go on must expect null.
        ADD_FAILURE() << "the weapon was not created";
        return nullptr;
    }
    weapon->AttachToSlot(slot(_IsPlayer, _SlotIndex));
    // Comes after attaching, so that the slot's power is worked out with the new weapon in it.
    slot(_IsPlayer, _SlotIndex)->RefreshPower();
    return weapon;
}

// Makes a piece of a single block that serves as main, in and out block at once, so it needs just
// the one cell. Its action is a prefab of its own, creating _Bullets bullets, and _CountToPlay
// goes in as the piece's count.
game::GridGPObject* CombatTestScene::PlacePiece(platform::Vec2Int _Cell, int _Bullets, int _CountToPlay) {
    auto data = std::make_unique<game::GridGPObjectData>();
    const json action = {
        {"name", "Bullets"},
        {"components",
         json::array({{{"type", "GridGPObjectAction_CreateBullets"}, {"m_BulletCount", _Bullets}}})}};
    data->m_ActionPrefabs.push_back(MakePrefab(action));
    const json piece = {
        {"name", "Piece"},
        {"layer", "GridObject"},
        {"components", json::array({{{"type", "GridGPObject"},
                                     {"m_MainBlock", "Block:GridGPBlock"},
                                     {"m_AllBlocks", {"Block:GridGPBlock"}},
                                     {"m_InBlocks", {"Block:GridGPBlock"}},
                                     {"m_OutBlocks", {"Block:GridGPBlock"}},
                                     {"m_DisplayType", "COUNT_TO_PLAY"},
                                     {"m_CountToPlayActions", _CountToPlay}}})},
        {"children", json::array({{{"instance", "@prefabs/grid/block"},
                                   {"name", "Block"},
                                   {"components", json::array({{{"type", "GridGPBlock"}}})}}})}};
    platform::Node* root = platform::Instantiate(MakePrefab(piece), world().scene());
    auto* object = root->GetComponent<game::GridGPObject>();
    object->SetData(data.get());
    // Moving the unique_ptr does not move the data itself, so the pointer just given to the piece
    // stays good for as long as this scene lives.
    m_Assets.push_back(std::move(data));
    game::GridGPSlot* cell = grid()->GetSlot(_Cell);
    std::vector<platform::Ref<game::GridGPSlot>> covered;
    // The covered cells are required by the call but not used afterwards. A misfit is recorded
    // without stopping, so Attach still runs.
    EXPECT_TRUE(object->CanAttachTo(cell, {}, covered)) << "the piece does not fit";
    object->Attach(cell, true);
    return object;
}

void CombatTestScene::StartFight() {
    game::FSMManager::Instance(m_World.world())->ChangePhase(game::GamePhase::ROUND_FIGHT);
}

double CombatTestScene::Now() {
    return world().time().now();
}

}  // namespace test
