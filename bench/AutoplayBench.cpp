// Whole matches played by the autoplay bot in headless Worlds: how much faster than real time one core
// plays the game, and how the balancing simulator's matches per second grow with its threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "AutoplaySession.h"
#include "app/AutoplayRunner.h"
#include "app/Simulator.h"

namespace {

// The simulator's work at every thread count: careers and the matches of each. 120 careers are 8 a
// thread on all 15 cores and a whole number a thread at 1, 2, 4 and 8, so the threads finish at about
// the same time.
constexpr int kPlayers = 120;
constexpr int kCareerMatches = 3;

std::filesystem::path ContentDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "content";
}

// One career in one World, as a simulated player plays it (a fresh save in memory, its first match the
// guided one): each iteration is one whole match, from the press of play to the next menu.
void BM_AutoplayMatch(benchmark::State& state) {
    const std::unique_ptr<AutoplaySession> session = AutoplaySession::Boot(state, 1);
    if (!session) {
        return;
    }
    const app::AutoplayRunner& runner = session->runner();
    for (auto _ : state) {
        const size_t played = runner.records().size();
        while (runner.records().size() == played) {
            if (!session->Frame(state)) {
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
}
BENCHMARK(BM_AutoplayMatch)->MinTime(5.0)->UseRealTime()->Unit(benchmark::kMillisecond);

// One headless frame of a running match: each iteration is a frame of the second match from its first
// round on, as the bot plays it (no window, no renderer), with the counters and errors of
// AutoplaySession that prove it.
void BM_HeadlessMatchFrame(benchmark::State& state) {
    const std::unique_ptr<AutoplaySession> session = AutoplaySession::Boot(state, 7);
    if (!session || !session->ReachRunningMatch(state)) {
        return;
    }
    for (auto _ : state) {
        if (!session->Frame(state)) {
            break;
        }
        state.PauseTiming();
        session->NoteFrame();
        state.ResumeTiming();
    }
    session->Report(state);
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
