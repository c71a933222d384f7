#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"

namespace app {

// The balancing simulator: simulated players, each a fresh save in memory played by the autoplay bot
// for a career of matches in a World of its own, spread over threads (one World at a time on each).
// A player's World is seeded from the base seed and the player's index alone, so with the same seed the
// careers are the same, whatever the thread count and whichever thread plays them.
class Simulator {
public:
    struct Options {
        int players = 1;
        int matches = 50;
        int threads = 1;
        uint32_t seed = 0;
        std::filesystem::path contentDir;
        std::filesystem::path outDir;
    };

    // One player's career.
    struct Career {
        std::vector<MatchRecord> matches;
        // Empty unless the bot got stuck, which ends the career.
        std::string stuckLine;
    };

    explicit Simulator(Options options) : m_Options(std::move(options)) {}

    // Plays every career; returns the wall time it took, in seconds.
    double Play();
    const std::vector<Career>& careers() const { return m_Careers; }
    // Threads the careers were spread over: never more than the players.
    int threads() const { return std::max(1, std::min(m_Options.threads, m_Options.players)); }

    // The table by match index band and by player level.
    std::string Table() const;
    // One line a match: player, match, result, rounds, length, level, league, soft currency, balancing.
    std::string Csv() const;

    // The seed of one player's World.
    static uint32_t PlayerSeed(uint32_t base, int player);
    // Runs the simulator as --simulate asks: the table and the speed on stdout, the files in the folder.
    static int Run(const Options& options);

private:
    Career PlayCareer(int player) const;

    Options m_Options;
    std::vector<Career> m_Careers;
};

}  // namespace app
