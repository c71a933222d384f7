#include "app/Simulator.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"

namespace {

app::Simulator::Options SmallRun(int threads) {
    app::Simulator::Options o;
    o.players = 3;
    o.matches = 1;
    o.threads = threads;
    o.seed = 11;
    o.contentDir = test::ContentDir();
    return o;
}

// Players are seeded by their index and taken by whichever thread is free: the same seed gives the same
// careers on two threads as on three, every player plays the whole career, and the table counts every
// match.
TEST(SimulatorTest, TheSameSeedGivesTheSameCareersWhateverTheThreads) {
    app::Simulator a(SmallRun(2));
    app::Simulator b(SmallRun(3));
    a.Play();
    b.Play();
    ASSERT_EQ(a.careers().size(), 3u);
    for (const app::Simulator::Career& career : a.careers()) {
        EXPECT_TRUE(career.stuckLine.empty()) << career.stuckLine;
        EXPECT_EQ(career.matches.size(), 1u);
    }
    EXPECT_EQ(a.Csv(), b.Csv());
    EXPECT_EQ(a.Table(), b.Table());
    EXPECT_NE(a.Table().find("all                 3"), std::string::npos) << a.Table();
    // Neighbouring players and seeds do not share a World seed.
    EXPECT_NE(app::Simulator::PlayerSeed(11, 0), app::Simulator::PlayerSeed(11, 1));
    EXPECT_NE(app::Simulator::PlayerSeed(11, 0), app::Simulator::PlayerSeed(12, 0));
}

}  // namespace
