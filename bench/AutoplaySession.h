#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/AutoplayRunner.h"

namespace platform {
class World;
}

// A headless World on the shipped content, booted for the autoplay bot, and the bot's runner: what the
// benchmarks of whole matches and of match frames play. Each frame steps 1/60 s as the bot plays it.
//
// For a benchmark of match frames it also plays on into a running match (past the guided first match,
// whose guide stops the clock, and the second one's matchmaking, into its first round) and keeps the
// counters that prove the timed frames were one: the mean time scale, the share of frames in a fight
// and in a round (its setup, fight or end). Report fails the benchmark when a frame's clock stood still,
// when no frame was a fight or when a tenth of them were not in a round.
class AutoplaySession {
public:
    // Null (after the benchmark's error) when the boot scene cannot be built.
    static std::unique_ptr<AutoplaySession> Boot(benchmark::State& state, uint32_t seed);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    platform::World& world() { return *m_World; }
    const app::AutoplayRunner& runner() const { return *m_Runner; }

    // One frame as the bot plays it, the log's capture emptied; false (after the benchmark's error) when
    // the bot is stuck.
    bool Frame(benchmark::State& state);
    // Plays on to the first round of the second match; false (after the error) when the bot got stuck.
    bool ReachRunningMatch(benchmark::State& state);
    // Notes the frame just played for the counters (call it with the timing paused).
    void NoteFrame();
    // Writes the counters time_scale, fight_share, round_share and components, and fails the benchmark
    // when the noted frames were not a running match.
    void Report(benchmark::State& state) const;

private:
    AutoplaySession() = default;

    std::unique_ptr<platform::World> m_World;
    std::unique_ptr<app::AutoplayRunner> m_Runner;
    double m_Scale = 0.0;
    int m_Frames = 0;
    int m_Fighting = 0;
    int m_Playing = 0;  // in a round: its setup, its fight or the pause after it
    int m_Stopped = 0;
};
