#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "platform/scene/World.h"
#include "platform/services/Publisher.h"
#include "platform/store/KeyValueStore.h"
#include "support/RemoveTutorial.h"
#include "support/TestWorld.h"
#include "ui/EndView.h"

namespace {

using game::GamePhase;

// One game of the real Game scene on its own save, played by its own bot through the pointer, with
// probes on what the game raises: every phase change its machine announces, every end of match its
// manager announces and every show of its end screen. The probes follow the scene through the reloads
// between matches, and note any call that comes while another World is the one being stepped.
class Game {
public:
    Game(uint32_t seed, bool tutorial)
        : m_World(test::TestWorld::Options{.seed = seed}), m_Bot(m_World.world()) {
        EXPECT_TRUE(m_World.LoadScene("Game"));
        if (!tutorial) {
            test::RemoveTutorial(m_World);
        }
    }

    // One frame: the bot's gesture, then the World's step.
    void Frame() {
        Watch();
        if (const auto end = m_Bot.Tick()) {
            results.push_back(end->won);
        }
        m_World.Step();
    }
    // Frames until `matches` matches have ended (false, with a failure, if they never do).
    bool PlayMatches(size_t matches) {
        for (int frame = 0; frame < kMaxFramesAMatch * static_cast<int>(matches); ++frame) {
            if (results.size() >= matches) {
                return true;
            }
            Frame();
        }
        ADD_FAILURE() << "the matches never ended: " << m_Bot.DescribeScreen();
        return false;
    }

    platform::World& world() { return m_World.world(); }
    const std::vector<std::string>& analytics() { return world().publisher().lines(); }
    int Stored(const char* key) { return world().store().GetInt(key, 0); }

    std::vector<std::string> phases;  // "old>new" for each change, in order
    std::vector<bool> results;        // won, for each match the bot saw end
    int finishedEvents = 0;
    int endScreenShows = 0;
    int strayCalls = 0;  // probe calls made while this World was not the one being stepped

private:
    static constexpr int kMaxFramesAMatch = 60 * 60 * 6;

    // Subscribes the probes to the scene's machine, manager and end screen, once per scene.
    void Watch() {
        game::FSMManager* fsm = game::FSMManager::Instance(world());
        if (fsm == nullptr || fsm == m_Watched.get()) {
            return;
        }
        m_Watched = fsm;
        m_Subscriptions.clear();
        m_Subscriptions.push_back(fsm->onGamePhaseChanged.Subscribe([this](GamePhase o, GamePhase n) {
            Note();
            phases.push_back(std::to_string(static_cast<int>(o)) + ">" + std::to_string(static_cast<int>(n)));
        }));
        if (game::GameManager* gm = game::GameManager::Instance(world())) {
            m_Subscriptions.push_back(gm->onGameFinished.Subscribe([this](bool) {
                Note();
                ++finishedEvents;
            }));
        }
        if (game::EndView* end = game::EndView::Instance(world())) {
            m_Subscriptions.push_back(end->onShow.Subscribe([this] {
                Note();
                ++endScreenShows;
            }));
        }
    }
    void Note() { strayCalls += platform::World::TryCurrent() != &world() ? 1 : 0; }

    test::TestWorld m_World;
    app::AutoplayBot m_Bot;
    // A Ref, not an address: the next scene's machine may be made in the slot the last one freed, and
    // an address kept from the old scene would pass for it and leave the new one unwatched.
    platform::Ref<game::FSMManager> m_Watched;
    std::vector<platform::Subscription> m_Subscriptions;
};

constexpr size_t kMatches = 2;

// Two Worlds of the real game on one thread, each on its own save, seed and tutorial state, stepped in
// turn frame by frame through whole matches: each hears only its own game, and each plays exactly the
// matches it plays alone. Then they are destroyed in the order they were made.
TEST(TwoGameWorldsTest, SteppedInTurnOnOneThreadEachHearsOnlyItsOwnGame) {
    // Each game alone first: what it does without a neighbour.
    std::vector<std::string> alonePhases[2];
    std::vector<bool> aloneResults[2];
    std::vector<std::string> aloneAnalytics[2];
    for (int i = 0; i < 2; ++i) {
        Game alone(i == 0 ? 11u : 29u, i == 0);
        ASSERT_TRUE(alone.PlayMatches(kMatches));
        alonePhases[i] = alone.phases;
        aloneResults[i] = alone.results;
        aloneAnalytics[i] = alone.analytics();
    }

    auto a = std::make_unique<Game>(11u, true);
    auto b = std::make_unique<Game>(29u, false);
    // A stepped alone while B waits: nothing of A's reaches B.
    for (int frame = 0; frame < 600; ++frame) {
        a->Frame();
    }
    EXPECT_FALSE(a->phases.empty());
    EXPECT_TRUE(b->phases.empty());
    EXPECT_EQ(b->strayCalls, 0);
    // Then both in turn, until each has played its matches.
    for (int frame = 0;
         frame < 60 * 60 * 12 && (a->results.size() < kMatches || b->results.size() < kMatches); ++frame) {
        if (a->results.size() < kMatches) {
            a->Frame();
        }
        if (b->results.size() < kMatches) {
            b->Frame();
        }
    }
    Game* games[] = {a.get(), b.get()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "World A" : "World B");
        Game& g = *games[i];
        ASSERT_EQ(g.results.size(), kMatches);
        EXPECT_EQ(g.strayCalls, 0);
        EXPECT_EQ(g.phases, alonePhases[i]) << "its phase handler heard its own changes, all of them";
        EXPECT_EQ(g.results, aloneResults[i]);
        EXPECT_EQ(g.analytics(), aloneAnalytics[i]);
        EXPECT_EQ(g.finishedEvents, static_cast<int>(kMatches));
        EXPECT_EQ(g.endScreenShows, static_cast<int>(kMatches));
        int won = 0;
        for (bool w : g.results) {
            won += w ? 1 : 0;
        }
        EXPECT_EQ(g.Stored("RunCount"), static_cast<int>(kMatches));
        EXPECT_EQ(g.Stored("WinCount"), won);
    }
    EXPECT_NE(a->phases, b->phases) << "the two games differ (one is guided), so a crossing would show";
    a.reset();  // the older World first
    b.reset();
    EXPECT_EQ(platform::World::TryCurrent(), nullptr);
}

}  // namespace
