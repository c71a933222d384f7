// A fight at its peak: three weapons a side, chains of ten or more pieces on the player's grid, the
// opponent's slots full of blocks, and about 500 bullets in flight with their behaviours and effects.
// The time of one simulated frame, its heap allocations, and the same flight arithmetic over plain
// arrays for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/Bullet.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "match/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "progression/WeaponManager.h"

// Heap allocations of this thread, counted while a frame is measured: per thread, so that benchmarks
// that run Worlds on many threads do not all write one counter. GCC cannot see that these
// replacements pair malloc with free, and says so once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long long g_Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
// Measured in the first benchmark, compared in the second.
double g_PeakFrameSeconds = 0.0;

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

class PeakFight {
public:
    PeakFight() {
        platform::WorldOptions options;
        options.logToConsole = false;
        options.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
        m_World = std::make_unique<platform::World>(options);
        m_World->LoadSceneNow("Game");
        m_World->Step(kFrame);  // a fresh save: the first match starts in round setup
        platform::Resources& resources = m_World->resources();
        m_Single = std::make_unique<platform::Prefab>(resources, "(bench)",
                                                      std::make_unique<json>(PieceDocument(1)));
        m_Domino = std::make_unique<platform::Prefab>(resources, "(bench)",
                                                      std::make_unique<json>(PieceDocument(2)));
        m_Data.m_ActionPrefabs.push_back(resources.LoadPrefab("prefabs/grid/actions/bullets_1"));

        game::GameManager* gm = game::GameManager::Instance(*m_World);
        // The player's deck on its slots (the opponent's was mounted at the round setup).
        const auto& deck = game::WeaponManager::Instance(*m_World)->GetPlayerDeck();
        const auto& slots = gm->GetPlayerTruck()->GetWeaponSlots();
        for (size_t i = 0; i < deck.size() && i < slots.size(); ++i) {
            if (!slots[i]->IsBusy()) {
                game::Weapon::Create(*deck[i], true, 0, m_World->scene())->AttachToSlot(slots[i].get());
            }
        }
        // Chains of pieces firing eight bullets a hit: a two-block piece on the first and last entries
        // feeding two columns (11 pieces each), a column under the middle entry (6 pieces).
        game::GridGP* grid = game::GridManager::Instance(*m_World)->GetPlayerGrid();
        const platform::Vec2Int size = grid->GetSize();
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
        for (const auto& weapon : game::WeaponManager::Instance(*m_World)->GetWeapons()) {
            weapon->ApplyStatModifier(game::Constants::c_StatCooldown, 0.2f, game::ModifierType::OVERRIDE);
            // A stunned side stops reloading: keep the load steady.
            weapon->ApplyStatModifier(game::Constants::c_StatStunChance, 0.0f, game::ModifierType::OVERRIDE);
        }
        game::FSMManager::Instance(*m_World)->ChangePhase(game::GamePhase::ROUND_FIGHT);
        // Nobody dies during the measure.
        for (game::Truck* truck : {static_cast<game::Truck*>(gm->GetPlayerTruck()),
                                   static_cast<game::Truck*>(gm->GetEnemyTruck())}) {
            truck->ApplyStatModifier(game::Constants::c_StatTotalLife, 1e12f, game::ModifierType::OVERRIDE);
            truck->ApplyStatModifier(game::Constants::c_StatLife, 1e12f, game::ModifierType::OVERRIDE);
        }
        // Up to the steady state.
        for (int i = 0; i < 120; ++i) {
            Step();
        }
    }

    void Step() {
        m_World->Step(kFrame);
        m_World->logger().ClearCaptured();
    }
    size_t BulletCount() const { return m_World->scene().FindObjectsOfType<game::Bullet>().size(); }
    platform::Audio& audio() const { return m_World->audio(); }
    platform::Resources& resources() const { return m_World->resources(); }

private:
    void Place(game::GridGP* _Grid, const platform::Prefab& _Prefab, platform::Vec2Int _Cell) {
        game::GridGPSlot* cell = _Grid->GetSlot(_Cell);
        if (cell == nullptr || cell->IsBusy()) {
            return;
        }
        platform::Node* root = platform::Instantiate(&_Prefab, m_World->scene());
        auto* piece = root->GetComponent<game::GridGPObject>();
        piece->SetData(&m_Data);
        piece->SetMergeLevel(3);  // eight bullets a hit
        std::vector<platform::Ref<game::GridGPSlot>> covered;
        if (piece->CanAttachTo(cell, {}, covered)) {
            piece->Attach(cell, true);
        } else {
            platform::Destroy(root);
        }
    }

    std::unique_ptr<platform::World> m_World;
    std::unique_ptr<platform::Prefab> m_Single;
    std::unique_ptr<platform::Prefab> m_Domino;
    game::GridGPObjectData m_Data;
};

void BM_PeakFightFrame(benchmark::State& state) {
    PeakFight fight;
    long long allocations = 0;
    size_t bullets = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const long long before = g_Allocations;
        const auto start = std::chrono::steady_clock::now();
        fight.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += g_Allocations - before;
        state.PauseTiming();
        bullets += fight.BulletCount();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["bullets_in_flight"] = static_cast<double>(bullets) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    g_PeakFrameSeconds = seconds / frames;
}
// A fixed number of frames so that the measure stays inside one fight (before extra time).
BENCHMARK(BM_PeakFightFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The same flight over plain arrays: 500 bullets, each a start, an end, a duration, an arc and its
// behaviours' arithmetic (straight move with a lift, turning along the motion, scale by distance,
// spin), spawned afresh at arrival.
struct FlatBullets {
    std::vector<float> t, duration, sx, sy, ex, ey, lift, angle, scale, spin, lastX, lastY;
};

void BM_PeakFightFrameFlatLoop(benchmark::State& state) {
    constexpr int kCount = 500;
    platform::Random random(1234u);
    FlatBullets b;
    for (auto* v : {&b.t, &b.duration, &b.sx, &b.sy, &b.ex, &b.ey, &b.lift, &b.angle, &b.scale, &b.spin,
                    &b.lastX, &b.lastY}) {
        v->assign(kCount, 0.0f);
    }
    auto spawn = [&](int i) {
        b.t[i] = 0.0f;
        b.duration[i] = random.Range(0.3f, 1.0f);
        b.sx[i] = random.Range(-6.0f, -2.0f);
        b.sy[i] = random.Range(7.0f, 9.0f);
        b.ex[i] = random.Range(2.0f, 6.0f);
        b.ey[i] = random.Range(2.0f, 4.0f);
        b.lift[i] = random.Range(0.0f, 4.0f);
        b.lastX[i] = b.sx[i];
        b.lastY[i] = b.sy[i];
    };
    for (int i = 0; i < kCount; ++i) {
        spawn(i);
        b.t[i] = random.Range(0.0f, 1.0f);
    }
    const float anchorSpeed = 6.0f;
    float anchor = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        anchor += anchorSpeed * kFrame;
        for (int i = 0; i < kCount; ++i) {
            b.t[i] += kFrame / b.duration[i];
            const float t = b.t[i];
            const float a = std::clamp(t, 0.0f, 1.0f);
            const float x = anchor + b.sx[i] + (b.ex[i] - b.sx[i]) * a;
            float y = b.sy[i] + (b.ey[i] - b.sy[i]) * a;
            const float arc = 4.0f * a * (1.0f - a);
            y = y + (std::max(b.sy[i], b.ey[i]) + b.lift[i] - y) * arc;
            b.angle[i] = std::atan2(-(x - b.lastX[i]), y - b.lastY[i]) * 57.29578f;
            b.scale[i] = 1.0f + (0.85f - 1.0f) * a;
            b.spin[i] += 600.0f * kFrame;
            b.lastX[i] = x;
            b.lastY[i] = y;
            if (t >= 1.0f) {
                spawn(i);
            }
        }
        benchmark::DoNotOptimize(b.angle.data());
        benchmark::ClobberMemory();
    }
    // The peak frame (measured just before, in the same run) over this loop's frame.
    const double flat = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    if (g_PeakFrameSeconds > 0.0 && flat > 0.0) {
        state.counters["peak_over_flat"] = g_PeakFrameSeconds / flat;
    }
}
BENCHMARK(BM_PeakFightFrameFlatLoop)->Unit(benchmark::kMicrosecond);

// The peak fight's frame with its sound mixed at its busiest: the step, eight of the game's sounds asked
// for again each frame (their throttles keep most of the eight voices busy), then the frame's 800 samples
// of the mix, as the sound card's thread or --audio-out takes them, the environment's loop on the music
// stream under them.
void BM_PeakFightFrameWithMix(benchmark::State& state) {
    PeakFight fight;
    std::vector<float> mix;
    platform::Audio& audio = fight.audio();
    std::vector<const platform::SoundRecipe*> sounds;
    for (const char* name :
         {"hit", "crit", "shot_harpoon", "shot_mortar", "chain", "part_off", "burn", "heal"}) {
        if (const auto* recipe =
                fight.resources().Load<platform::SoundRecipe>(std::string("Sounds/") + name)) {
            sounds.push_back(recipe);
        }
    }
    audio.Render(mix, platform::Audio::kSampleRate / 60);
    double voices = 0.0;
    float peak = 0.0f;
    const std::int64_t startsBefore = audio.mixer().starts();
    for (auto _ : state) {
        fight.Step();
        for (const platform::SoundRecipe* recipe : sounds) {
            audio.Play(*recipe);
        }
        audio.Render(mix, platform::Audio::kSampleRate / 60);
        state.PauseTiming();
        voices += audio.mixer().ActiveVoices();
        for (float s : mix) {
            peak = std::max(peak, std::fabs(s));
        }
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["voices"] = voices / frames;
    state.counters["sounds_per_s"] =
        static_cast<double>(audio.mixer().starts() - startsBefore) * 60.0 / frames;
    state.counters["music"] = audio.mixer().music() != nullptr ? 1.0 : 0.0;
    state.counters["peak"] = peak;
    if (sounds.size() != 8 || voices / frames < 4.0 || audio.mixer().music() == nullptr) {
        state.SkipWithError(
            "the mixer was not kept busy (eight sounds, four voices or more) under the music");
    }
}
BENCHMARK(BM_PeakFightFrameWithMix)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// What one shot costs the engine: building a template's tree and tearing it down at the end of a
// frame (a bullet at its shot and arrival, an effect at its start and end).
void BM_TemplateLifecycle(benchmark::State& state, const char* _Prefab) {
    platform::WorldOptions options;
    options.logToConsole = false;
    options.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
    platform::World world(options);
    const platform::Prefab* prefab = world.resources().LoadPrefab(_Prefab);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_Allocations;
        platform::Node* root = platform::Instantiate(prefab, world.scene());
        platform::Destroy(root);
        world.Step(kFrame);
        allocations += g_Allocations - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_TemplateLifecycle, tesla_bullet, "prefabs/bullets/tesla_player")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TemplateLifecycle, harpoon_bullet, "prefabs/bullets/harpoon_player")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TemplateLifecycle, hit_fx, "prefabs/fx/hit")->Unit(benchmark::kMicrosecond);

}  // namespace
