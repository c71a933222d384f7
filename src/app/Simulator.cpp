/*
 * Plays many independent careers in parallel, then condenses their match records into a table, a
 * CSV file and a chart. Run drives it: Play fills m_Careers, one slot a player, and Table, Csv and
 * the chart only read those slots afterwards. PlayCareer builds a World, steps it with the
 * autoplay runner until the career ends, and returns plain records that outlive that World. Row
 * holds the running sums from which the table's means are worked out.
 */
#include "app/Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include "app/AppOptions.h"
#include "app/SimulatorChart.h"
#include "app/StopSignal.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Threads.h"

namespace app {

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Sums of one row of the table.
struct Row {
    int matches = 0;
    int won = 0;
    double rounds = 0.0;
    double seconds = 0.0;
    // Sums by level, to be divided by the matching count in `balanced` and not by `matches`.
    std::array<double, 3> balancing{};
    // Matches after which each level was stored (a fresh save has none until its first balancing).
    std::array<int, 3> balanced{};

    void Add(const MatchRecord& r) {
        ++matches;
        won += r.won ? 1 : 0;
        rounds += r.rounds;
        seconds += r.gameSeconds;
        for (size_t i = 0; i < balancing.size(); ++i) {
            // A negative value means the level was not stored yet. It is left out of both the sum
            // and the count, so it cannot drag the mean down: -1, 0.4 and 0.6 give 1.0 / 2 =
            // 0.500.
            if (r.balancing[i] >= 0.0f) {
                balancing[i] += r.balancing[i];
                ++balanced[i];
            }
        }
    }
    std::string Level(size_t i) const {
        char text[16];
        // The dash avoids a division by zero, and both branches are nine wide to keep the columns
        // aligned.
        if (balanced[i] == 0) {
            std::snprintf(text, sizeof(text), "%9s", "-");
        } else {
            std::snprintf(text, sizeof(text), "%9.3f", balancing[i] / balanced[i]);
        }
        return text;
    }
    std::string Line(const std::string& label) const {
        // At least 1, so a row with no matches prints zeros. Being a double, it also keeps the win
        // rate fractional: 3 won of 4 gives 0.750.
        const double n = std::max(1, matches);
        char text[200];
        std::snprintf(text, sizeof(text), "%-12s %8d %8.3f %7.2f %8.1f", label.c_str(), matches, won / n,
                      rounds / n, seconds / n);
        return text + (" " + Level(0) + " " + Level(1) + " " + Level(2) + "\n");
    }
};

// A format string whose one argument names the first column; its widths have to follow those in
// Row::Line and Row::Level.
constexpr const char* kHeader = "%-12s  matches win rate  rounds length s     enemy shardable behaviour\n";

}  // namespace

// The base fills the upper 32 bits and the player the lower 32, so each pair enters the mixing as
// a different 64-bit number. The low half of the mixed value is the seed.
uint32_t Simulator::PlayerSeed(uint32_t base, int player) {
    // splitmix64 of (base, player): neighbouring players get unrelated seeds.
    uint64_t z = (static_cast<uint64_t>(base) << 32 | static_cast<uint32_t>(player)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

Simulator::Career Simulator::PlayCareer(int player) const {
    platform::WorldOptions wo;
    wo.contentDir = m_Options.contentDir;
    // No data folder: the save, the log and the analytics stay in memory.
    wo.seed = PlayerSeed(m_Options.seed, player);
    wo.logToConsole = false;
    platform::World world(wo);
    Career career;
    // A career that cannot start has no matches but does have a stuck line, so Run counts it among
    // those that ended early.
    if (!world.LoadSceneNow("Boot")) {
        career.stuckLine = "the scene \"Boot\" could not be built";
        return career;
    }
    AutoplayRunner runner(world, m_Options.matches, nullptr);
    // The runner wraps each step, input before and bookkeeping after, with the same kStep. A stop
    // signal ends the loop between frames, and the matches recorded up to then are still returned.
    while (!StopSignal::Requested() && runner.BeforeFrame()) {
        world.Step(kStep);
        runner.AfterFrame(kStep);
    }
    career.matches = runner.records();
    if (runner.stuck()) {
        career.stuckLine = runner.StuckLine();
    }
    {
        // The scene's objects are destroyed while their World is still alive and in scope; the
        // World itself goes only when the function returns.
        platform::WorldScope scope(world);
        world.scene().DestroyAll();
    }
    return career;
}

double Simulator::Play() {
    // Sized before the threads start, so the vector never reallocates under them and each career
    // is written to a slot of its own without a lock.
    m_Careers.assign(static_cast<size_t>(m_Options.players), {});
    const int threads = this->threads();
    const auto start = std::chrono::steady_clock::now();
    // Each thread takes the next player not yet taken as soon as it is free, so that threads with
    // short careers do not sit idle while others play long ones. A career depends only on its player.
    std::atomic<int> next{0};
    const auto work = [this, &next]() {
        // The atomic increment hands each index to one thread only. With 3 players on 2 threads,
        // 0, 1 and 2 are played, then the threads draw 3 and 4 and both leave the loop.
        for (int p = next++; p < m_Options.players; p = next++) {
            m_Careers[static_cast<size_t>(p)] = PlayCareer(p);
        }
    };
    // Where the build has no threads, the careers play one after another.
    platform::RunOnThreads(threads, [&work](int) { work(); });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Simulator::Table() const {
    // A fifth of the career, at least one match. For 50 matches a band is 10: index 10 gives (10 -
    // 1) / 10 = 0, labelled 1-10, and index 11 gives 1, labelled 11-20.
    const int band = std::max(1, m_Options.matches / 5);
    std::map<int, Row> byBand;
    std::map<int, Row> byLevel;
    Row all;
    for (const Career& career : m_Careers) {
        for (const MatchRecord& r : career.matches) {
            byBand[(r.index - 1) / band].Add(r);
            byLevel[r.playerLevel].Add(r);
            all.Add(r);
        }
    }
    char head[200];
    std::string text;
    std::snprintf(head, sizeof(head), kHeader, "matches");
    text += head;
    for (const auto& [b, row] : byBand) {
        text += row.Line(std::to_string(b * band + 1) + "-" + std::to_string((b + 1) * band));
    }
    std::snprintf(head, sizeof(head), kHeader, "level");
    text += head;
    for (const auto& [level, row] : byLevel) {
        // Levels are counted from 0 in the records and shown from 1, here and in the CSV.
        text += row.Line(std::to_string(level + 1));
    }
    text += all.Line("all");
    return text;
}

std::string Simulator::Csv() const {
    std::string text =
        "player,match,won,rounds,seconds,level,league,soft,enemy_level,shardable_level,behaviour_level\n";
    char line[256];
    for (size_t p = 0; p < m_Careers.size(); ++p) {
        for (const MatchRecord& r : m_Careers[p].matches) {
            // The player column counts from 0. Balancing values are written as recorded, so a
            // level not yet stored appears as a negative number, which the table leaves out.
            std::snprintf(line, sizeof(line), "%zu,%d,%d,%d,%.3f,%d,%d,%d,%.4f,%.4f,%.4f\n", p, r.index,
                          r.won ? 1 : 0, r.rounds, r.gameSeconds, r.playerLevel + 1, r.league, r.softCurrency,
                          r.balancing[0], r.balancing[1], r.balancing[2]);
            text += line;
        }
    }
    return text;
}

int Simulator::Run(const Options& options) {
    Simulator simulator(options);
    const double wall = simulator.Play();
    int stuck = 0;
    size_t matches = 0;
    for (const Career& career : simulator.careers()) {
        matches += career.matches.size();
        if (!career.stuckLine.empty()) {
            // Only the first stuck line is printed, but every one is counted for the exit code.
            if (stuck++ == 0) {
                std::printf("simulate: a player's career ended early: %s\n", career.stuckLine.c_str());
            }
        }
    }
    std::printf("simulate: %d players x %d matches, seed %u, %d threads\n%s", options.players,
                options.matches, options.seed, options.threads, simulator.Table().c_str());
    const double perSecond = wall > 0.0 ? static_cast<double>(matches) / wall : 0.0;
    const int threads = simulator.threads();
    std::printf("simulate: %zu matches in %.2f s wall: %.2f matches/s on %d threads (%.2f a thread)\n",
                matches, wall, perSecond, threads, perSecond / threads);

    std::error_code ec;
    // The error code is not read here; if the folder cannot be made, the CSV write below fails and
    // reports it.
    std::filesystem::create_directories(options.outDir, ec);
    const std::filesystem::path csv = options.outDir / "simulation.csv";
    std::ofstream file(csv, std::ios::binary);
    file << simulator.Csv();
    // Flushing first brings out errors that buffering would hide until the stream is destroyed.
    if (!file.flush()) {
        std::fprintf(stderr, "rigrumble: cannot write %s\n", csv.string().c_str());
        return kExitRuntimeError;
    }
    std::string error;
    const std::filesystem::path png = options.outDir / "simulation.png";
    if (!SimulatorChart::Write(simulator.careers(), options.matches, png, error)) {
        std::fprintf(stderr, "rigrumble: %s\n", error.c_str());
        return kExitRuntimeError;
    }
    std::printf("simulate: wrote %s and %s\n", csv.string().c_str(), png.string().c_str());
    // A stuck career makes the run fail even though both files were written.
    return stuck == 0 ? kExitDone : kExitRuntimeError;
}

}  // namespace app
