// A real fight of the shipped Game scene, updated and drawn offscreen in software at 540 x 960 each frame
// (the drawing budget: at most 4 ms a frame), with the ambient effects in view: mid-fight (bullets, both
// flags, the exhaust puffs, the roadside cactus) and at a fight's end (the faces over
// both trucks and the result banner fading in). Each benchmark checks that it measures that state: the
// clock running at scale 1, bullets in flight, the effects present, or it stops with an error.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/Bullet.h"
#include "combat/DamageNumbers.h"
#include "combat/EnemyTruck.h"
#include "combat/FightManager.h"
#include "combat/PlayerTruck.h"
#include "combat/Truck.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "effects/Flag.h"
#include "effects/SpriteAnim.h"
#include "match/GameManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "tutorial/TutoManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The Game scene of a player past the guided first match, in its first fight, drawn into a software
// surface of a phone's size.
class DrawnFight {
public:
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

    platform::World& world() { return *m_World; }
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
    // Nobody dies while it is measured.
    game::GameManager* match = game::GameManager::Instance(fight.world());
    for (game::Truck* truck : {static_cast<game::Truck*>(match->GetPlayerTruck()),
                               static_cast<game::Truck*>(match->GetEnemyTruck())}) {
        truck->ApplyStatModifier(game::Constants::c_StatTotalLife, 1e12f, game::ModifierType::OVERRIDE);
        truck->ApplyStatModifier(game::Constants::c_StatLife, 1e12f, game::ModifierType::OVERRIDE);
    }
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

}  // namespace
