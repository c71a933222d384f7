/*
 * Plays the game without a window, frame by frame. Boot builds the World and then the runner on
 * top of it, and Frame is the one place where the two advance together. ReachRunningMatch repeats
 * Frame until a round begins. NoteFrame adds to running sums that Report divides by the frame
 * count. When Boot or Frame fails, the benchmark gets the error before the caller gets null or
 * false.
 */
#include "AutoplaySession.h"

#include <filesystem>
#include <limits>
#include <string>

#include "core/FSMManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A World without a state machine reads as PREPARATION, which keeps ReachRunningMatch looping and
// counts as neither fight nor round in NoteFrame.
game::GamePhase PhaseOf(platform::World& world) {
    const game::FSMManager* fsm = game::FSMManager::Instance(world);
    return fsm != nullptr ? fsm->CurrentPhase() : game::GamePhase::PREPARATION;
}

}  // namespace

std::unique_ptr<AutoplaySession> AutoplaySession::Boot(benchmark::State& state, uint32_t seed) {
    platform::WorldOptions wo;
    wo.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
    wo.seed = seed;
    wo.logToConsole = false;
    std::unique_ptr<AutoplaySession> session(new AutoplaySession());
    session->m_World = std::make_unique<platform::World>(wo);
    if (!session->m_World->LoadSceneNow("Boot")) {
        state.SkipWithError("the scene \"Boot\" could not be built");
        return nullptr;
    }
    session->m_Runner =
        std::make_unique<app::AutoplayRunner>(*session->m_World, std::numeric_limits<int>::max(), nullptr);
    return session;
}

// The nodes go first, inside the World's scope and while the runner still exists; the members then
// fall in reverse order, runner before World.
AutoplaySession::~AutoplaySession() {
    if (m_World) {
        platform::WorldScope scope(*m_World);
        m_World->scene().DestroyAll();
    }
}

bool AutoplaySession::Frame(benchmark::State& state) {
    if (!m_Runner->BeforeFrame()) {
        state.SkipWithError(m_Runner->StuckLine().c_str());
        return false;
    }
    m_World->Step(kStep);
    m_Runner->AfterFrame(kStep);
    m_World->logger().ClearCaptured();
    return true;
}

bool AutoplaySession::ReachRunningMatch(benchmark::State& state) {
    // The records test skips the first match: without it the loop would stop at that match's own
    // setup.
    while (m_Runner->records().empty() || m_World->scene().name() != "Game" ||
           PhaseOf(*m_World) != game::GamePhase::ROUND_SETUP) {
        if (!Frame(state)) {
            return false;
        }
    }
    return true;
}

void AutoplaySession::NoteFrame() {
    const float s = m_World->time().scale();
    m_Scale += s;
    m_Stopped += s <= 0.0f ? 1 : 0;
    ++m_Frames;
    const game::GamePhase now = PhaseOf(*m_World);
    m_Fighting += now == game::GamePhase::ROUND_FIGHT ? 1 : 0;
    m_Playing += now == game::GamePhase::ROUND_SETUP || now == game::GamePhase::ROUND_FIGHT ||
                         now == game::GamePhase::ROUND_ENDING
                     ? 1
                     : 0;
}

void AutoplaySession::Report(benchmark::State& state) const {
    const double frames = m_Frames > 0 ? static_cast<double>(m_Frames) : 1.0;
    state.counters["time_scale"] = m_Scale / frames;
    state.counters["fight_share"] = m_Fighting / frames;
    state.counters["round_share"] = m_Playing / frames;
    state.counters["components"] = static_cast<double>(m_World->scene().componentCount());
    // With 3600 noted frames the limit below is 3600 * 9 / 10 = 3240, so 3239 round frames fail
    // and 3240 pass.
    if (m_Stopped > 0) {
        state.SkipWithError("the clock stood still (time scale 0) in a measured frame");
    } else if (m_Fighting == 0 || m_Playing < m_Frames * 9 / 10) {
        const std::string line =
            "the measured frames were not a running match: " + std::to_string(m_Fighting) + " in a fight, " +
            std::to_string(m_Playing) + " in a round";
        state.SkipWithError(line.c_str());
    }
}
