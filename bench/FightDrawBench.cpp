// A real fight of the shipped Game scene, updated and drawn offscreen in software at 540 x 960 each frame
// (the drawing budget: at most 4 ms a frame), with the ambient effects in view: mid-fight (bullets, both
// flags, the exhaust puffs, the roadside cactus), at a fight's end (the faces over both trucks and the
// result banner fading in), and the peak fight of the fight benchmarks (400 bullets in flight or more)
// drawn while the camera's framing zooms as it does when a fight starts. Each benchmark checks that it
// measures that state: the clock running at scale 1, bullets in flight, the effects present, the zoom moving,
// or it stops with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "PeakFight.h"
#include "app/LargeBlocks.h"
#include "combat/Bullet.h"
#include "combat/DamageNumbers.h"
#include "combat/EnemyTruck.h"
#include "combat/FightManager.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "combat/Truck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "effects/Flag.h"
#include "effects/SpriteAnim.h"
#include "match/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "tutorial/TutoManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Drawn runs give freed rasters back, as the game does.
const bool kLargeBlocksMapped = (app::MapLargeBlocks(), true);
// The least bullets in flight the peak fight holds on average.
constexpr double kPeakBullets = 400.0;

// The Game scene of a player past the guided first match, in its first fight, drawn into a software
// surface of a phone's size.
class DrawnFight {
public:
    // Twelve pieces behind each of the opponent's slots.
    bool Start(std::string& _Error) {
        platform::WorldOptions options;
        options.logToConsole = false;
        options.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
        m_World = std::make_unique<platform::World>(options);
        m_World->LoadSceneNow("Game");
        if (game::TutoManager* tuto = game::TutoManager::Instance(*m_World)) {
            platform::DestroyImmediate(tuto);  // a later match: no guide holding the clock
        }
        m_Renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, _Error);
        if (!m_Renderer) {
            return false;
        }
        platform::RenderSystem::Of(*m_World).Attach(m_Renderer.get());
        Step();
        game::FSMManager* phases = game::FSMManager::Instance(*m_World);
        if (phases == nullptr || phases->CurrentPhase() != game::GamePhase::ROUND_SETUP) {
            _Error = "the match did not reach its round setup";
            return false;
        }
        // The opponent's pieces as its AI would buy them: a chain behind each of its slots.
        game::GameManager* match = game::GameManager::Instance(*m_World);
        for (const auto& slot : match->GetEnemyTruck()->GetWeaponSlots()) {
            slot->SetEnemyBlockCount(12);
        }
        phases->ChangePhase(game::GamePhase::ROUND_FIGHT);
        return true;
    }

    ~DrawnFight() {
        if (m_World) {
            platform::RenderSystem::Of(*m_World).Attach(nullptr);
        }
    }

    void Step() {
        m_World->Step(kFrame);
        m_World->logger().ClearCaptured();
    }
    void StepSeconds(float _Seconds) {
        for (float t = 0.0f; t < _Seconds; t += kFrame) {
            Step();
        }
    }

    // Nobody dies while it is measured.
    void KeepAlive() {
        game::GameManager* match = game::GameManager::Instance(*m_World);
        for (game::Truck* truck : {static_cast<game::Truck*>(match->GetPlayerTruck()),
                                   static_cast<game::Truck*>(match->GetEnemyTruck())}) {
            truck->ApplyStatModifier(game::Constants::c_StatTotalLife, 1e12f, game::ModifierType::OVERRIDE);
            truck->ApplyStatModifier(game::Constants::c_StatLife, 1e12f, game::ModifierType::OVERRIDE);
        }
    }
    platform::World& world() { return *m_World; }
    platform::SdlRenderer& renderer() { return *m_Renderer; }
    game::GamePhase Phase() { return game::FSMManager::Instance(*m_World)->CurrentPhase(); }
    size_t Bullets() const { return m_World->scene().FindObjectsOfType<game::Bullet>().size(); }
    // The damage numbers showing over both trucks.
    size_t Numbers() const {
        size_t shown = 0;
        for (const game::DamageNumbers* numbers : m_World->scene().FindObjectsOfType<game::DamageNumbers>()) {
            shown += numbers->GetShown().size();
        }
        return shown;
    }
    template <typename T>
    size_t Count() const {
        return m_World->scene().FindObjectsOfType<T>().size();
    }
    // The faces over both trucks: one clone under each spot of the fight anchor.
    size_t Faces() {
        platform::Node* anchor = game::FightManager::Instance(*m_World)->node();
        size_t faces = 0;
        for (const char* spot : {"EmojiPlayerSpot", "EmojiEnemySpot"}) {
            if (platform::Node* n = anchor->Find(spot)) {
                faces += n->children().size();
            }
        }
        return faces;
    }

private:
    std::unique_ptr<platform::World> m_World;
    std::unique_ptr<platform::SdlRenderer> m_Renderer;
};

// Times whole frames (update and drawing) and reports what was on screen.
void TimeFrames(benchmark::State& _State, DrawnFight& _Fight) {
    double bullets = 0.0;
    double numbers = 0.0;
    for (auto _ : _State) {
        _Fight.Step();
        _State.PauseTiming();
        bullets += static_cast<double>(_Fight.Bullets());
        numbers += static_cast<double>(_Fight.Numbers());
        _State.ResumeTiming();
    }
    const double frames = static_cast<double>(_State.iterations());
    _State.counters["bullets_in_flight"] = bullets / frames;
    _State.counters["damage_numbers"] = numbers / frames;
    _State.counters["time_scale"] = _Fight.world().time().scale();
    _State.counters["flags"] = static_cast<double>(_Fight.Count<game::Flag>());
    _State.counters["sprite_anims"] = static_cast<double>(_Fight.Count<game::SpriteAnim>());
}

// Needs every scene effect of a fight in view: two flags, the exhaust puffs and the cactus.
bool CheckAmbient(benchmark::State& _State, DrawnFight& _Fight) {
    if (_Fight.world().time().scale() != 1.0f) {
        _State.SkipWithError("the clock is not running at scale 1");
        return false;
    }
    if (_Fight.Count<game::Flag>() < 2 || _Fight.Count<game::SpriteAnim>() < 3) {
        const std::string what =
            "the fight lacks its flags or frame animations: " + std::to_string(_Fight.Count<game::Flag>()) +
            " flags, " + std::to_string(_Fight.Count<game::SpriteAnim>()) + " frame animations";
        _State.SkipWithError(what.c_str());
        return false;
    }
    return true;
}

void BM_FightFrameDrawnSoftware540x960(benchmark::State& _State) {
    DrawnFight fight;
    std::string error;
    if (!fight.Start(error)) {
        _State.SkipWithError(error.c_str());
        return;
    }
    fight.KeepAlive();
    fight.StepSeconds(3.0f);  // the first volleys in the air
    if (!CheckAmbient(_State, fight)) {
        return;
    }
    if (fight.Phase() != game::GamePhase::ROUND_FIGHT || fight.Bullets() < 4) {
        const std::string what = "no fight with bullets in flight to draw: phase " +
                                 std::to_string(static_cast<int>(fight.Phase())) + ", " +
                                 std::to_string(fight.Bullets()) + " bullets";
        _State.SkipWithError(what.c_str());
        return;
    }
    TimeFrames(_State, fight);
    if (fight.Phase() != game::GamePhase::ROUND_FIGHT) {
        _State.SkipWithError("the fight ended while it was measured");
    }
}
// A fixed number of frames that stays inside the first fight.
BENCHMARK(BM_FightFrameDrawnSoftware540x960)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_FightEndFrameDrawnSoftware540x960(benchmark::State& _State) {
    DrawnFight fight;
    std::string error;
    if (!fight.Start(error)) {
        _State.SkipWithError(error.c_str());
        return;
    }
    fight.StepSeconds(2.0f);
    if (!CheckAmbient(_State, fight)) {
        return;
    }
    // The opponent falls: the faces and the banner come up over the collapse.
    game::Truck* enemy = game::GameManager::Instance(fight.world())->GetEnemyTruck();
    enemy->TakeDamage(1e9f);
    fight.Step();
    if (fight.Faces() != 2) {
        const std::string what =
            "the fight's end shows " + std::to_string(fight.Faces()) + " faces over the trucks, not 2";
        _State.SkipWithError(what.c_str());
        return;
    }
    TimeFrames(_State, fight);
    _State.counters["faces"] = static_cast<double>(fight.Faces());
}
// The half second of the banner's fade and the collapse after it.
BENCHMARK(BM_FightEndFrameDrawnSoftware540x960)->Iterations(60)->Unit(benchmark::kMillisecond);

// The framing's zoom `_Seconds` into a cycle: the fight's 1.2 s eased transition from the round setup's
// orthographic size to the fight's, as each fight starts, then kHold seconds at the fight's framing.
constexpr float kTransition = 1.2f;
constexpr float kHold = 3.6f;
float Zoom(float _Seconds, float _From, float _To) {
    const float t = std::min(std::fmod(_Seconds, kTransition + kHold) / kTransition, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    return _From + (_To - _From) * eased;
}
bool Zooming(float _Seconds) {
    return std::fmod(_Seconds, kTransition + kHold) < kTransition;
}

// One frame of `_World` whose drawing goes through its main camera at the orthographic size `_Zoom` (the
// fight's own framing moves the camera in its late update, after which the frame is drawn as the game
// draws it).
void StepZoomed(platform::World& _World, platform::SdlRenderer& _Renderer, float _Zoom) {
    platform::RenderSystem& drawing = platform::RenderSystem::Of(_World);
    drawing.Attach(nullptr);
    _World.Step(kFrame);
    drawing.Attach(&_Renderer);
    game::MainCamera::Instance(_World)->GetCamera()->SetOrthographicSize(_Zoom);
    drawing.Draw();
    _World.logger().ClearCaptured();
}

// The peak fight of BM_PeakFightFrame (a later match, the clock at scale 1, three weapons a side on long
// chains, 400 bullets in flight or more) drawn each frame while the camera zooms between the round setup's
// framing and the fight's as it does each time a fight starts (a quarter of the frames, far more than a
// match has), then holding the fight's. Reports each frame's time (update and drawing) as a mean and a
// 99th percentile, and the mean of the frames while the zoom moves.
void BM_RenderedFightFrame(benchmark::State& _State) {
    PeakFight fight(static_cast<long>(kPeakBullets));
    if (!fight.error().empty()) {
        _State.SkipWithError(fight.error().c_str());
        return;
    }
    platform::World& world = fight.world();
    std::string error;
    const std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    if (!renderer) {
        _State.SkipWithError(error.c_str());
        return;
    }
    // Drawn into `renderer` for as long as it lives.
    struct Attached {
        platform::World& world;
        ~Attached() { platform::RenderSystem::Of(world).Attach(nullptr); }
    } attached{world};
    platform::RenderSystem::Of(world).Attach(renderer.get());
    platform::Camera* camera = game::MainCamera::Instance(world)->GetCamera();
    const float fightZoom = camera->orthographicSize();
    constexpr float kSetupZoom = 9.0f;  // the round setup's framing
    // A second drawn at the fight's framing, as a fight on screen has been drawn before its peak.
    for (int i = 0; i < 60; ++i) {
        StepZoomed(world, *renderer, fightZoom);
    }
    if (fight.TimeScale() != 1.0f) {
        _State.SkipWithError("the clock is not running at scale 1");
        return;
    }
    float seconds = 0.0f;
    std::vector<double> frameMs;
    double zoomingMs = 0.0;
    int zoomingFrames = 0;
    frameMs.reserve(static_cast<size_t>(_State.max_iterations));
    double bullets = 0.0;
    size_t fewest = SIZE_MAX;
    bool stopped = false;
    bool leftFight = false;
    float smallest = fightZoom, largest = 0.0f;
    for (auto _ : _State) {
        const float zoom = Zoom(seconds, kSetupZoom, fightZoom);
        const bool zooming = Zooming(seconds);
        seconds += kFrame;
        const auto start = std::chrono::steady_clock::now();
        StepZoomed(world, *renderer, zoom);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        _State.PauseTiming();
        if (zooming) {
            zoomingMs += frameMs.back();
            ++zoomingFrames;
        }
        const size_t flying = fight.BulletCount();
        bullets += static_cast<double>(flying);
        fewest = std::min(fewest, flying);
        stopped = stopped || fight.TimeScale() <= 0.0f;
        leftFight = leftFight || !fight.Fighting();
        smallest = std::min(smallest, camera->orthographicSize());
        largest = std::max(largest, camera->orthographicSize());
        _State.ResumeTiming();
    }
    const double frames = static_cast<double>(_State.iterations());
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double meanBullets = bullets / frames;
    _State.counters["frame_ms_mean"] = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / frames;
    _State.counters["frame_ms_p99"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    _State.counters["frame_ms_max"] = sorted.back();
    _State.counters["frame_ms_zooming_mean"] = zoomingMs / std::max(1, zoomingFrames);
    _State.counters["zooming_frames"] = zoomingFrames;
    _State.counters["bullets_in_flight"] = meanBullets;
    _State.counters["bullets_fewest"] = static_cast<double>(fewest);
    _State.counters["time_scale"] = fight.TimeScale();
    _State.counters["weapons_a_side"] = fight.FewestWeapons();
    _State.counters["cached_raster_mpx"] = static_cast<double>(renderer->sprites().pixelCount()) / 1e6;
    _State.counters["zoom_min"] = smallest;
    _State.counters["zoom_max"] = largest;
    if (stopped) {
        _State.SkipWithError("the clock stopped (time scale 0) while it was measured");
    } else if (leftFight) {
        _State.SkipWithError("the fight ended while it was measured");
    } else if (meanBullets < kPeakBullets) {
        const std::string what =
            "fewer bullets in flight than the peak's 400: " + std::to_string(meanBullets);
        _State.SkipWithError(what.c_str());
    } else if (zoomingFrames == 0 || largest - smallest < 0.5f * (fightZoom - kSetupZoom)) {
        _State.SkipWithError("the camera's framing did not zoom");
    }
}
// Three fight starts.
BENCHMARK(BM_RenderedFightFrame)->Iterations(864)->Unit(benchmark::kMillisecond);

}  // namespace
