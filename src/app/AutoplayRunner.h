#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"

namespace platform {
class World;
}

namespace app {

// One match the bot played, with the player's state once its rewards were given.
struct MatchRecord {
    int index = 0;  // from 1
    bool won = false;
    int rounds = 0;
    int score = 0;
    float gameSeconds = 0.0f;
    int league = 0;
    int playerLevel = 0;
    int softCurrency = 0;
    // The opponent's three balancing levels after the match: enemy level, shardable level, behaviour.
    std::array<float, 3> balancing{};
};

// Drives a World with the autoplay bot for a number of whole matches: the bot acts before each frame,
// the runner notes each finished match and tells when to stop. The caller steps the World (headless at
// a fixed step, or in the window at real time) and calls AfterFrame.
class AutoplayRunner {
public:
    // Frames the bot may find nothing to press while the game waits for it.
    static constexpr int c_StuckFrames = 1800;

    // `out` gets one line a match (none when null).
    AutoplayRunner(platform::World& world, int matches, std::FILE* out);

    // Before a frame: the bot's input for it. False when the run is over (all matches, or stuck).
    bool BeforeFrame();
    void AfterFrame(float step);

    bool stuck() const { return m_Stuck; }
    const std::vector<MatchRecord>& records() const { return m_Records; }
    // Game time stepped, in seconds.
    double gameSeconds() const { return m_GameSeconds; }
    // The stuck line: the screen the bot could not get past.
    std::string StuckLine() const;
    // The closing lines: the stuck line, or the summary with the speed against `wallSeconds`. Returns
    // the exit code of the run: a run stopped by a signal is done, its summary counting a match that
    // ended before the stop (and is in the save) even when the next game scene had not come up yet.
    int Finish(double wallSeconds);

    // `matches` whole matches headless at a fixed 1/60 s step, one line each and a summary on stdout;
    // `frames` cuts the run short (it then fails, its matches unplayed).
    static int RunHeadless(platform::World& world, int matches, std::optional<int> frames = std::nullopt,
                           const std::optional<std::filesystem::path>& audioOut = std::nullopt);

private:
    void Record(const AutoplayBot::MatchEnd& end);

    platform::World& m_World;
    AutoplayBot m_Bot;
    int m_Matches;
    std::FILE* m_Out;
    std::vector<MatchRecord> m_Records;
    bool m_Stuck = false;
    double m_GameSeconds = 0.0;
    double m_MatchStart = 0.0;
    bool m_ReloadAsked = false;
};

}  // namespace app
