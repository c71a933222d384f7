#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <thread>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using platform::World;

// Counts its frames and says so in its World's log once a second of game time.
class Ticker : public platform::Component {
public:
    int frames = 0;
    int seconds = 0;

    platform::Sequence EverySecond() {
        for (;;) {
            co_await platform::Seconds(1.0f);
            ++seconds;
            platform::Log::Info("tick " + std::to_string(seconds));
        }
    }

protected:
    void Start() override { StartSequence(EverySecond()); }
    void Update() override { ++frames; }
};

platform::WorldOptions Quiet() {
    platform::WorldOptions o;
    o.logToConsole = false;
    return o;
}

TEST(WorldTest, TwoWorldsOnOneThreadKeepTheirOwnTimeSequencesAndLog) {
    World a(Quiet());
    Ticker* ta = a.scene().CreateNode("a")->AddComponent<Ticker>();
    World b(Quiet());
    Ticker* tb = b.scene().CreateNode("b")->AddComponent<Ticker>();
    b.time().SetScale(0.5f);
    // The sequences start waiting in the first frame, so 121 frames hold two whole seconds of waiting.
    for (int i = 0; i < 121; ++i) {
        a.Step(1.0f / 60.0f);
        b.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(ta->frames, 121);
    EXPECT_EQ(tb->frames, 121);
    EXPECT_EQ(ta->seconds, 2);
    EXPECT_EQ(tb->seconds, 1);  // half speed
    EXPECT_TRUE(a.logger().Contains("tick 2"));
    EXPECT_FALSE(b.logger().Contains("tick 2"));
    EXPECT_EQ(&World::Current(), &b);  // the World stepped last stays current
}

// A sequence keeps to its own World's clock even when it starts or waits while another World is current.
TEST(WorldTest, ASequenceWaitsOnItsOwnWorldsClockWhicheverWorldIsCurrent) {
    World a(Quiet());
    auto* counter = a.scene().CreateNode("a")->AddComponent<platform::Component>();
    for (int i = 0; i < 120; ++i) {
        a.Step(1.0f / 60.0f);
    }
    World b(Quiet());  // now current, its clock at zero
    int resumed = 0;
    auto wait = [&resumed]() -> platform::Sequence {
        co_await platform::Seconds(1.0f);
        ++resumed;
    };
    counter->StartSequence(wait());
    for (int i = 0; i < 59; ++i) {
        a.Step(1.0f / 60.0f);
        b.MakeCurrent();
    }
    EXPECT_EQ(resumed, 0);
    a.Step(1.0f / 60.0f);
    EXPECT_EQ(resumed, 1);
}

// Says goodbye in the log of whichever World is current while its own World tears its scene down.
class Farewell : public platform::Component {
protected:
    void OnDisable() override { platform::Log::Info("farewell from " + node()->name()); }
};

// Three Worlds on one thread, made in order and destroyed in every order: no World ever restores a
// World already gone. After each destruction the current World (and the log) is a live one: the one
// current before, else the newest still alive; none once all are gone.
TEST(WorldTest, WorldsDestroyedInAnyOrderLeaveALiveWorldCurrent) {
    const std::array<std::array<int, 3>, 6> orders = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        std::array<std::unique_ptr<World>, 3> worlds;
        for (int i = 0; i < 3; ++i) {
            worlds[i] = std::make_unique<World>(Quiet());
            worlds[i]->scene().CreateNode("w" + std::to_string(i))->AddComponent<Farewell>();
            worlds[i]->Step(1.0f / 60.0f);
        }
        worlds[0]->Step(1.0f / 60.0f);  // the oldest is current when the destruction starts
        for (int k = 0; k < 3; ++k) {
            World* current = World::TryCurrent();
            const int gone = order[k];
            const bool wasCurrent = current == worlds[gone].get();
            worlds[gone].reset();
            World* expected = wasCurrent ? nullptr : current;
            for (int i = 2; i >= 0 && expected == nullptr; --i) {
                expected = worlds[i].get();  // the newest still alive
            }
            EXPECT_EQ(World::TryCurrent(), expected) << "after destroying " << gone;
            if (expected != nullptr) {
                EXPECT_EQ(&platform::Logger::Current(), &expected->logger());
                expected->Step(1.0f / 60.0f);  // still usable
            }
        }
        EXPECT_EQ(World::TryCurrent(), nullptr);
    }
}

// A scope's World is restored only if it still lives: a World destroyed inside another's scope is not
// made current again when the scope ends.
TEST(WorldTest, AScopeDoesNotRestoreAWorldDestroyedWithinIt) {
    World a(Quiet());
    auto b = std::make_unique<World>(Quiet());  // current
    {
        platform::WorldScope scope(a);
        EXPECT_EQ(World::TryCurrent(), &a);
        b.reset();
    }
    EXPECT_EQ(World::TryCurrent(), &a);
    a.Step(1.0f / 60.0f);
}

TEST(WorldTest, WorldsOnDifferentThreadsRunSideBySide) {
    int results[2] = {0, 0};
    auto run = [&results](int index) {
        World world(Quiet());
        Ticker* t = world.scene().CreateNode("t")->AddComponent<Ticker>();
        for (int i = 0; i < 600 * (index + 1) + 1; ++i) {
            world.Step(1.0f / 60.0f);
        }
        results[index] = t->seconds;
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(results[0], 10);
    EXPECT_EQ(results[1], 20);
}

TEST(WorldTest, AWorldSavesItsStoreOnceMoreWhenItShutsDown) {
    test::TempDir dir;
    {
        platform::WorldOptions o = Quiet();
        o.dataDir = dir.path();
        World world(o);
        world.store().SetInt("RunCount", 7);  // never saved by hand
    }
    platform::KeyValueStore reopened(dir / "save.db");
    EXPECT_EQ(reopened.GetInt("RunCount", 0), 7);
}

TEST(WorldTest, ASceneLoadAtTheEndOfAFrameIsASavePoint) {
    test::TempDir dir;
    platform::WorldOptions o = Quiet();
    o.dataDir = dir.path();
    World world(o);
    world.SetSceneBuilder([](World& w, platform::Scene&, const std::string& name) {
        w.store().SetString("Built", name);  // what the new scene writes as it starts is in the save too
        return true;
    });
    world.store().SetInt("RunCount", 7);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(platform::KeyValueStore(dir / "save.db").HasKey("RunCount")) << "no save point yet";
    world.LoadScene("Game");
    world.Step(1.0f / 60.0f);
    const platform::KeyValueStore onDisk(dir / "save.db");
    EXPECT_EQ(onDisk.GetInt("RunCount", 0), 7);
    EXPECT_EQ(onDisk.GetString("Built", ""), "Game");
}

}  // namespace
