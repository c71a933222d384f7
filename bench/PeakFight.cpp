/*
 * Builds a fight under heavy load, ready to be timed. The constructor does the whole setup in
 * order: it boots a world, lets the bot play up to a round setup that follows a recorded match,
 * mounts the player's weapons, fills the player's grid through Place, overrides stats, starts the
 * fight and steps it until the load is steady. If booting or the bot fails, it returns early with
 * m_Error set and nothing laid out, so callers check error() before they measure. After that, Step
 * advances the world one frame, and the counters read the live scene afresh at each call.
 */
#include "PeakFight.h"

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/AutoplayRunner.h"
#include "combat/Bullet.h"
#include "combat/BulletBehaviour_Trail.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "match/GameManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "progression/WeaponManager.h"

namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
// The weapons' cooldown and the pieces' merge level (eight bullets a hit) that keep about 470 bullets in
// flight; each further level doubles what the player's chains fire.
constexpr float kCooldownAt400 = 0.2f;
constexpr int kMergeLevelAt400 = 3;

// A piece of `_Width` blocks in a row, each an input and an output.
json PieceDocument(int _Width) {
    json blocks = json::array();
    json all = json::array();
    for (int i = 0; i < _Width; ++i) {
        const std::string name = "B" + std::to_string(i);
        json block = {{"type", "GridGPBlock"}};
        if (i > 0) {
            block["m_LeftBlock"] = "B" + std::to_string(i - 1) + ":GridGPBlock";
        }
        if (i + 1 < _Width) {
            block["m_RightBlock"] = "B" + std::to_string(i + 1) + ":GridGPBlock";
        }
        // The explicit json::array matters for a one-element list: with bare braces some compilers
        // copy the element itself instead of wrapping it in an array.
        blocks.push_back({{"instance", "@prefabs/grid/block"},
                          {"name", name},
                          {"position", {static_cast<float>(i), 0.0f, 0.0f}},
                          {"components", json::array({block})}});
        all.push_back(name + ":GridGPBlock");
    }
    return {{"name", "Piece"},
            {"layer", "GridObject"},
            {"components", json::array({{{"type", "GridGPObject"},
                                         {"m_MainBlock", "B0:GridGPBlock"},
                                         {"m_AllBlocks", all},
                                         {"m_InBlocks", all},
                                         {"m_OutBlocks", all},
                                         {"m_DisplayType", "ADDITIONER"},
                                         {"m_CountToPlayActions", 1}}})},
            {"children", blocks}};
}

}  // namespace

PeakFight::PeakFight(long _Bullets) : m_MergeLevel(MergeLevelFor(_Bullets)) {
    platform::WorldOptions options;
    options.logToConsole = false;
    // A fixed seed, together with the fixed frame length, starts each run from the same random
    // sequence.
    options.seed = 7;
    options.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
    m_World = std::make_unique<platform::World>(options);
    if (!m_World->LoadSceneNow("Boot")) {
        m_Error = "the scene \"Boot\" could not be built";
        return;
    }
    {
        // The inner block ends the runner's life before the fight is laid out. The state is tested
        // before BeforeFrame, so the bot gets no further turn once the wanted round setup is seen.
        app::AutoplayRunner runner(*m_World, std::numeric_limits<int>::max(), nullptr);
        while (!InSecondRoundSetup(runner)) {
            if (!runner.BeforeFrame()) {
                m_Error = runner.StuckLine();
                return;
            }
            Step();
            runner.AfterFrame(kFrame);
        }
    }
    platform::WorldScope scope(*m_World);
    platform::Resources& resources = m_World->resources();
    // Both prefabs are members, so they outlast the pieces that Place makes from them.
    m_Single =
        std::make_unique<platform::Prefab>(resources, "(bench)", std::make_unique<json>(PieceDocument(1)));
    m_Domino =
        std::make_unique<platform::Prefab>(resources, "(bench)", std::make_unique<json>(PieceDocument(2)));
    m_Data.m_ActionPrefabs.push_back(resources.LoadPrefab("prefabs/grid/actions/bullets_1"));

    game::GameManager* gm = game::GameManager::Instance(*m_World);
    // The player's deck on its free slots (the opponent's was mounted at the round setup).
    const auto& deck = game::WeaponManager::Instance(*m_World)->GetPlayerDeck();
    const auto& slots = gm->GetPlayerTruck()->GetWeaponSlots();
    // Deck entry i goes to slot i or nowhere: if slot 0 is busy, entry 0 is skipped and entry 1
    // still goes to slot 1.
    for (size_t i = 0; i < deck.size() && i < slots.size(); ++i) {
        if (!slots[i]->IsBusy()) {
            game::Weapon::Create(*deck[i], true, 0, m_World->scene())->AttachToSlot(slots[i].get());
        }
    }
    // Chains of pieces firing eight bullets a hit: a two-block piece on the first and last entries
    // feeding two columns (11 pieces each), a column under the middle entry (6 pieces).
    game::GridGP* grid = game::GridManager::Instance(*m_World)->GetPlayerGrid();
    const platform::Vec2Int size = grid->GetSize();
    // The dominoes go in first because Place skips busy cells. On a grid five wide they take
    // columns 0-1 and 3-4 of row 0, which leaves column 2 for the single piece placed last.
    Place(grid, *m_Domino, {0, 0});
    Place(grid, *m_Domino, {size.x - 2, 0});
    for (int y = 1; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Place(grid, *m_Single, {x, y});
        }
    }
    Place(grid, *m_Single, {2, 0});
    for (const auto& slot : gm->GetEnemyTruck()->GetWeaponSlots()) {
        slot->SetEnemyBlockCount(100);
    }
    const float cooldown = kCooldownAt400;
    for (const auto& weapon : game::WeaponManager::Instance(*m_World)->GetWeapons()) {
        weapon->ApplyStatModifier(game::Constants::c_StatCooldown, cooldown, game::ModifierType::OVERRIDE);
        // A stunned side stops reloading: keep the load steady.
        weapon->ApplyStatModifier(game::Constants::c_StatStunChance, 0.0f, game::ModifierType::OVERRIDE);
    }
    game::FSMManager::Instance(*m_World)->ChangePhase(game::GamePhase::ROUND_FIGHT);
    // Nobody dies during the measure.
    for (game::Truck* truck :
         {static_cast<game::Truck*>(gm->GetPlayerTruck()), static_cast<game::Truck*>(gm->GetEnemyTruck())}) {
        // The total is raised before the current life, so life is at no point set above its total.
        truck->ApplyStatModifier(game::Constants::c_StatTotalLife, 1e12f, game::ModifierType::OVERRIDE);
        truck->ApplyStatModifier(game::Constants::c_StatLife, 1e12f, game::ModifierType::OVERRIDE);
    }
    m_PlayerWeapons = MountedWeapons(*gm->GetPlayerTruck());
    m_EnemyWeapons = MountedWeapons(*gm->GetEnemyTruck());
    // Up to the steady state.
    for (int i = 0; i < 180; ++i) {
        Step();
    }
}

// Members are destroyed in reverse order, so m_Data and the prefabs go before m_World. Emptying
// the scene here removes the pieces while the data they were given still exists.
PeakFight::~PeakFight() {
    if (m_World) {
        platform::WorldScope scope(*m_World);
        m_World->scene().DestroyAll();
    }
}

void PeakFight::Step() {
    m_World->Step(kFrame);
    // Drops the frame's captured log lines, which would otherwise pile up over thousands of
    // frames.
    m_World->logger().ClearCaptured();
}

size_t PeakFight::BulletCount() const {
    return m_World->scene().FindObjectsOfType<game::Bullet>().size();
}

size_t PeakFight::ParticleCount() const {
    size_t n = 0;
    for (const platform::ParticleEffect* effect :
         m_World->scene().FindObjectsOfType<platform::ParticleEffect>()) {
        n += static_cast<size_t>(effect->particleCount());
    }
    return n;
}

size_t PeakFight::TrailCount() const {
    return m_World->scene().FindObjectsOfType<game::BulletBehaviour_Trail>().size();
}

platform::Audio& PeakFight::audio() const {
    return m_World->audio();
}

platform::Resources& PeakFight::resources() const {
    return m_World->resources();
}

float PeakFight::TimeScale() const {
    return m_World->time().scale();
}

bool PeakFight::Fighting() const {
    const game::FSMManager* fsm = game::FSMManager::Instance(*m_World);
    return fsm != nullptr && fsm->CurrentPhase() == game::GamePhase::ROUND_FIGHT;
}

// Adds one level per doubling above 400, rounding up, with a ceiling of 8. An ask of 400 or less
// gives 3, 800 gives 4, and 1000 gives 5 because n passes through 400 and 800 before 1600 ends the
// loop.
int PeakFight::MergeLevelFor(long _Bullets) {
    int level = kMergeLevelAt400;
    for (long n = 400; n < _Bullets && level < 8; n *= 2) {
        ++level;
    }
    return level;
}

bool PeakFight::InSecondRoundSetup(const app::AutoplayRunner& _Runner) const {
    // A record must exist, which rules out the first match, and the clock must be running, which
    // rules out a setup held at time scale 0.
    if (_Runner.records().empty() || m_World->scene().name() != "Game" || m_World->time().scale() <= 0.0f) {
        return false;
    }
    const game::FSMManager* fsm = game::FSMManager::Instance(*m_World);
    return fsm != nullptr && fsm->CurrentPhase() == game::GamePhase::ROUND_SETUP &&
           game::GameManager::Instance(*m_World) != nullptr;
}

int PeakFight::MountedWeapons(const game::Truck& _Truck) {
    int n = 0;
    for (const auto& slot : _Truck.GetWeaponSlots()) {
        n += slot->IsBusy() ? 1 : 0;
    }
    return n;
}

// Puts one piece on a cell, or silently does nothing if the cell is absent or busy, so the fill
// loop can run over cells the dominoes may already cover.
void PeakFight::Place(game::GridGP* _Grid, const platform::Prefab& _Prefab, platform::Vec2Int _Cell) {
    game::GridGPSlot* cell = _Grid->GetSlot(_Cell);
    if (cell == nullptr || cell->IsBusy()) {
        return;
    }
    platform::Node* root = platform::Instantiate(&_Prefab, m_World->scene());
    auto* piece = root->GetComponent<game::GridGPObject>();
    // Every piece gets the address of the same m_Data, so a change to it concerns the whole grid.
    piece->SetData(&m_Data);
    piece->SetMergeLevel(m_MergeLevel);
    std::vector<platform::Ref<game::GridGPSlot>> covered;
    // The fit can only be asked of a live piece, hence the instantiation first and the removal of
    // the node when it does not fit. The covered slots are a required output that is not used
    // here.
    if (piece->CanAttachTo(cell, {}, covered)) {
        piece->Attach(cell, true);
    } else {
        platform::Destroy(root);
    }
}
