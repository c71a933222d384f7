/*
 * Plays matches with the bot until enough are recorded, the bot is stuck or the caller stops. Each
 * turn runs BeforeFrame, which lets the bot inject its input and records a match that has just
 * ended, then the World's step, then AfterFrame, which advances the game clock. Finish comes last
 * and turns the records into printed lines and an exit code. The number of records is the state
 * they share: it ends the run, numbers the matches and tells a complete run from a cut one.
 */
#include "app/AutoplayRunner.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/StopSignal.h"
#include "core/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/World.h"
#include "platform/services/Publisher.h"
#include "progression/LeagueManager.h"

namespace app {

namespace {

// Frames after the end of a match with nothing to press before the runner reloads the game scene
// itself: the stand-in for the chest's collect button while the game has no end screen.
constexpr int kCollectStandInFrames = 300;

// The opponent's balancing levels, by their save keys in the game's content.
constexpr std::array<std::string_view, 3> kBalancingKeys = {"EnemyLevel", "ShardableLevel", "BehaviourLevel"};

// The score of the last level-finished event the game sent.
int LastScore(const platform::Publisher& publisher) {
    // Read from the newest line back, so the event of the match that just ended is met before
    // those of earlier matches.
    const auto& lines = publisher.lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->find("\"level_finished\"") == std::string::npos) {
            continue;
        }
        const size_t at = it->find("\"score\":");
        // 8 is the length of the text "score": with its quotes and colon, so atoi starts at the
        // value and stops at the first character that is not a digit: "score":120, gives 120.
        return at == std::string::npos ? 0 : std::atoi(it->c_str() + at + 8);
    }
    return 0;
}

}  // namespace

AutoplayRunner::AutoplayRunner(platform::World& world, int matches, std::FILE* out)
    : m_World(world), m_Bot(world), m_Matches(matches), m_Out(out) {}

bool AutoplayRunner::BeforeFrame() {
    // Tested before the bot acts, so a call after the end injects no further input.
    if (static_cast<int>(m_Records.size()) >= m_Matches || m_Stuck) {
        return false;
    }
    // Tick both injects this frame's input and hands over a finished match, once, so it must run
    // exactly once a frame and its result must not be dropped.
    if (const std::optional<AutoplayBot::MatchEnd> end = m_Bot.Tick()) {
        m_ReloadAsked = false;
        Record(*end);
        // The next scene is built but has not started: the run can stop before another match begins.
        if (static_cast<int>(m_Records.size()) >= m_Matches) {
            return false;
        }
    }
    // The idle count can stay past 300 for many frames, so the flag limits this to one load until
    // the next match end clears it. 300 is well under the 1800 of the stuck test below, which
    // gives the reload time to work first.
    if (m_Bot.IsBetweenMatches() && !m_ReloadAsked && m_Bot.idleFrames() >= kCollectStandInFrames) {
        m_ReloadAsked = true;
        m_World.LoadScene("Game");
        if (platform::InputRecorder* recorder = m_World.input().recorder()) {
            recorder->NoteScene("Game");  // not an input: a replay loads it at the same frame
        }
    }
    // The idle count catches a screen with nothing to press, the still count one whose buttons
    // change nothing. 1800 frames are 30 s of game time at 1/60 s a step.
    if (m_Bot.idleFrames() >= c_StuckFrames || m_Bot.stillFrames() >= c_StuckFrames) {
        m_Stuck = true;
        return false;
    }
    return true;
}

void AutoplayRunner::AfterFrame(float step) {
    m_GameSeconds += step;
}

// The time is counted from the previous record, so it includes the screens between two matches: a
// record at 90 s and the next at 150 s give the second one 60 s.
void AutoplayRunner::Record(const AutoplayBot::MatchEnd& end) {
    MatchRecord r;
    r.index = static_cast<int>(m_Records.size()) + 1;
    r.won = end.won;
    r.rounds = end.rounds;
    r.score = LastScore(m_World.publisher());
    r.gameSeconds = static_cast<float>(m_GameSeconds - m_MatchStart);
    m_MatchStart = m_GameSeconds;
    platform::WorldScope scope(m_World);
    // Without a save manager the player's fields keep their zeros and the match still counts.
    if (const game::SaveManager* save = game::SaveManager::Instance(m_World)) {
        // The league played, as the game reads it (a stored index past the leagues plays the last one).
        const game::LeagueManager* leagues = game::LeagueManager::Instance(m_World);
        r.league = leagues != nullptr ? leagues->GetCurrentLeagueIndex() : save->GetCurrentLeague();
        r.playerLevel = save->GetPlayerLevel();
        r.softCurrency = save->GetCurrency("SoftCurrency");
        for (size_t i = 0; i < kBalancingKeys.size(); ++i) {
            // -1 keeps a level the save does not hold apart from a stored 0.
            r.balancing[i] = save->HasBalancingLevel(kBalancingKeys[i])
                                 ? save->GetBalancingLevel(kBalancingKeys[i])
                                 : -1.0f;
        }
    }
    m_Records.push_back(r);
    if (m_Out != nullptr) {
        // The level is kept as the save counts it and printed one higher: a stored 4 shows as
        // level 5.
        std::fprintf(m_Out, "match %d: %s, rounds %d, score %d, league %d, level %d, soft %d\n", r.index,
                     r.won ? "won" : "lost", r.rounds, r.score, r.league, r.playerLevel + 1, r.softCurrency);
        // Flushed at once, so the line of a finished match is visible during a long run even when
        // the output is a pipe or a file.
        std::fflush(m_Out);
    }
}

// When both counts are over the limit, the unchanged screen is the reason given. The match named
// is the one after the last record: with 3 records it is match 4.
std::string AutoplayRunner::StuckLine() const {
    return "autoplay: stuck after " + std::to_string(c_StuckFrames) +
           (m_Bot.stillFrames() >= c_StuckFrames ? " frames with nothing changing on screen, in match "
                                                 : " frames with nothing to press, in match ") +
           std::to_string(m_Records.size() + 1) + ": " + m_Bot.DescribeScreen();
}

int AutoplayRunner::Finish(double wallSeconds) {
    if (m_Stuck) {
        std::printf("%s\n", StuckLine().c_str());
        return kExitRuntimeError;
    }
    // Decided before the late match is added below, so the run is still reported as stopped by the
    // signal if that match completes the count.
    const bool signalled = StopSignal::Requested() && static_cast<int>(m_Records.size()) < m_Matches;
    if (signalled) {
        if (const std::optional<AutoplayBot::MatchEnd> end = m_Bot.UnreportedEnd()) {
            Record(*end);
        }
    }
    int won = 0;
    int rounds = 0;
    for (const MatchRecord& r : m_Records) {
        won += r.won ? 1 : 0;
        rounds += r.rounds;
    }
    // 1 stands in for an empty list, so the average prints as 0.00 and nothing is divided by zero.
    const double n = m_Records.empty() ? 1.0 : static_cast<double>(m_Records.size());
    std::printf(
        "autoplay: %zu matches, %d won, %zu lost, %.2f rounds a match; %.0f game s in %.2f wall s (%.0fx "
        "real "
        "time)\n",
        m_Records.size(), won, m_Records.size() - static_cast<size_t>(won), rounds / n, m_GameSeconds,
        wallSeconds, wallSeconds > 0.0 ? m_GameSeconds / wallSeconds : 0.0);
    if (signalled) {
        std::printf("autoplay: stopped by signal %d after %zu of %d matches\n", StopSignal::Number(),
                    m_Records.size(), m_Matches);
        return kExitDone;
    }
    // Reached without a signal, for example when the frame limit ended the loop.
    if (static_cast<int>(m_Records.size()) < m_Matches) {
        std::printf("autoplay: stopped after %zu of %d matches\n", m_Records.size(), m_Matches);
        return kExitRuntimeError;
    }
    return kExitDone;
}

int AutoplayRunner::RunHeadless(platform::World& world, int matches, std::optional<int> frames,
                                const std::optional<std::filesystem::path>& audioOut) {
    constexpr float kStep = 1.0f / 60.0f;
    AutoplayRunner runner(world, matches, stdout);
    std::optional<platform::WavRecorder> recorder;
    if (audioOut) {
        recorder.emplace(*audioOut);
    }
    const auto start = std::chrono::steady_clock::now();
    // BeforeFrame is the last condition, so the bot injects nothing for a frame that a stop signal
    // or the frame limit keeps from being stepped.
    for (int i = 0; !StopSignal::Requested() && (!frames || i < *frames) && runner.BeforeFrame(); ++i) {
        world.Step(kStep);
        if (recorder) {
            // One step of sound for each step of the World, so the recording is as long as the
            // game time played.
            recorder->Capture(world.audio(), kStep);
        }
        runner.AfterFrame(kStep);
    }
    return FinishAudio(
        recorder,
        runner.Finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
}

}  // namespace app
