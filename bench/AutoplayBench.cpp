// Whole matches played by the autoplay bot in headless Worlds: how much faster than real time one core
// plays the game, and how the balancing simulator's matches per second grow with its threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "app/AutoplayRunner.h"
#include "app/Simulator.h"
#include "core/FSMManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The simulator's work at every thread count: careers and the matches of each. 120 careers are 8 a
// thread on all 15 cores and a whole number a thread at 1, 2, 4 and 8, so the threads finish at about
// the same time.
constexpr int kPlayers = 120;
constexpr int kCareerMatches = 3;

std::filesystem::path ContentDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "content";
}

// A World on the shipped content with a quiet console, booted for the bot; null (after the benchmark's
// error) when the boot scene cannot be built.
std::unique_ptr<platform::World> BootedWorld(benchmark::State& state, uint32_t seed) {
    platform::WorldOptions wo;
    wo.contentDir = ContentDir();
    wo.seed = seed;
    wo.logToConsole = false;
    auto world = std::make_unique<platform::World>(wo);
    if (!world->LoadSceneNow("Boot")) {
        state.SkipWithError("the scene \"Boot\" could not be built");
        return nullptr;
    }
    return world;
}

// One frame as the bot plays it; false when the bot is stuck.
bool BotFrame(platform::World& world, app::AutoplayRunner& runner) {
    if (!runner.BeforeFrame()) {
        return false;
    }
    world.Step(kStep);
    runner.AfterFrame(kStep);
    return true;
}

// One career in one World, as a simulated player plays it (a fresh save in memory, its first match the
// guided one): each iteration is one whole match, from the press of play to the next menu.
void BM_AutoplayMatch(benchmark::State& state) {
    const std::unique_ptr<platform::World> booted = BootedWorld(state, 1);
    if (!booted) {
        return;
    }
    platform::World& world = *booted;
    app::AutoplayRunner runner(world, std::numeric_limits<int>::max(), nullptr);
    for (auto _ : state) {
        const size_t played = runner.records().size();
        while (runner.records().size() == played) {
            if (!BotFrame(world, runner)) {
                state.SkipWithError(runner.StuckLine().c_str());
                break;
            }
        }
        if (runner.stuck()) {
            break;
        }
    }
    // Game seconds stepped per wall second: how many times faster than real time it plays.
    state.counters["game_s_per_s"] = benchmark::Counter(runner.gameSeconds(), benchmark::Counter::kIsRate);
    state.counters["game_s_per_match"] =
        benchmark::Counter(runner.gameSeconds(), benchmark::Counter::kAvgIterations);
    platform::WorldScope scope(world);
    world.scene().DestroyAll();
}
BENCHMARK(BM_AutoplayMatch)->MinTime(5.0)->UseRealTime()->Unit(benchmark::kMillisecond);

// One headless frame of a running match: booted from the shipped content, the bot plays the guided first
// match (whose guide stops the clock), then each iteration is a frame of the second one from its first
// round on, as the bot plays it (no window, no renderer). Counters prove what was timed: the mean time scale,
// the share of frames in a fight and in a round (its setup, fight or end); it fails when a frame's clock
// stood still, when no frame was a fight or when a tenth of them were not in a round.
void BM_HeadlessMatchFrame(benchmark::State& state) {
    const std::unique_ptr<platform::World> booted = BootedWorld(state, 7);
    if (!booted) {
        return;
    }
    platform::World& world = *booted;
    app::AutoplayRunner runner(world, std::numeric_limits<int>::max(), nullptr);
    const auto frame = [&] {
        if (!BotFrame(world, runner)) {
            return false;
        }
        world.logger().ClearCaptured();
        return true;
    };
    const auto phase = [&world] {
        const game::FSMManager* fsm = game::FSMManager::Instance(world);
        return fsm != nullptr ? fsm->CurrentPhase() : game::GamePhase::PREPARATION;
    };
    // Past the first match and the second one's matchmaking screen, into its first round.
    while (runner.records().empty() || world.scene().name() != "Game" ||
           phase() != game::GamePhase::ROUND_SETUP) {
        if (!frame()) {
            state.SkipWithError(runner.StuckLine().c_str());
            return;
        }
    }
    double scale = 0.0;
    int fighting = 0;
    int playing = 0;  // in a round: its setup, its fight or the pause after it
    int stopped = 0;
    for (auto _ : state) {
        if (!frame()) {
            state.SkipWithError(runner.StuckLine().c_str());
            break;
        }
        state.PauseTiming();
        const float s = world.time().scale();
        scale += s;
        stopped += s <= 0.0f ? 1 : 0;
        const game::GamePhase now = phase();
        fighting += now == game::GamePhase::ROUND_FIGHT ? 1 : 0;
        playing += now == game::GamePhase::ROUND_SETUP || now == game::GamePhase::ROUND_FIGHT ||
                           now == game::GamePhase::ROUND_ENDING
                       ? 1
                       : 0;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["time_scale"] = scale / frames;
    state.counters["fight_share"] = fighting / frames;
    state.counters["round_share"] = playing / frames;
    state.counters["components"] = static_cast<double>(world.scene().componentCount());
    if (stopped > 0) {
        state.SkipWithError("the clock stood still (time scale 0) in a measured frame");
    } else if (fighting == 0 || playing < state.iterations() * 9 / 10) {
        const std::string line = "the measured frames were not a running match: " + std::to_string(fighting) +
                                 " in a fight, " + std::to_string(playing) + " in a round";
        state.SkipWithError(line.c_str());
    }
    platform::WorldScope scope(world);
    world.scene().DestroyAll();
}
BENCHMARK(BM_HeadlessMatchFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// Matches per wall second of the simulator at a thread count, always the same careers; its speed-up
// over one thread and the parallel efficiency (speed-up / threads) are against the one-thread run,
// which comes first.
double g_OneThreadMatchesPerSecond = 0.0;

void BM_Simulator(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    app::Simulator::Options o;
    o.players = kPlayers;
    o.matches = kCareerMatches;
    o.threads = threads;
    o.seed = 1;
    o.contentDir = ContentDir();
    double wall = 0.0;
    double matches = 0.0;
    for (auto _ : state) {
        app::Simulator simulator(o);
        wall += simulator.Play();
        for (const app::Simulator::Career& career : simulator.careers()) {
            if (!career.stuckLine.empty()) {
                state.SkipWithError(career.stuckLine.c_str());
                return;
            }
            matches += static_cast<double>(career.matches.size());
        }
    }
    const double perSecond = wall > 0.0 ? matches / wall : 0.0;
    if (threads == 1) {
        g_OneThreadMatchesPerSecond = perSecond;
    }
    const double speedUp = g_OneThreadMatchesPerSecond > 0.0 ? perSecond / g_OneThreadMatchesPerSecond : 0.0;
    state.counters["threads"] = threads;
    state.counters["matches_per_s"] = perSecond;
    state.counters["speed_up"] = speedUp;
    state.counters["efficiency"] = speedUp / threads;
}
BENCHMARK(BM_Simulator)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
