// Whole matches of the shipped Game scene, driven through real frames. A recorder writes every game
// event and phase change as one line, so each test compares the stream with the order a match must
// follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "effects/Enviro.h"
#include "effects/EnviroData.h"
#include "match/GameManager.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/FieldScanner.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/scene/Time.h"
#include "platform/services/Publisher.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "progression/WeaponManager.h"
#include "support/RemoveTutorial.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/LoadingView.h"
#include "ui/TimerView.h"
#include "ui/TruckView.h"

namespace game {
namespace {

// The null pointer serves only to choose the GamePhase overload by its type. The result is the
// enumerator's own name, such as "ROUND_SETUP", which the expected lines spell out.
std::string PhaseName(GamePhase _Phase) {
    return std::string(RrEnumNames(static_cast<const GamePhase*>(nullptr)).NameOf(static_cast<int>(_Phase)));
}

// Reads one reference field of a component through its field declaration, so the tests can look at
// what a screen shows without the screen exposing its widgets.
class RefProbe final : public platform::FieldScanner {
public:
    // Keeps only a view of the name, so the caller's string has to outlive the probe. The callers
    // here pass literals.
    explicit RefProbe(std::string_view name) : m_Name(name) {}
    platform::Object* found = nullptr;

protected:
    // Refuses every field but the one asked for, so RefValue is reached for that field alone and
    // `found` stays null when no field has the name.
    bool EnterField(std::string_view name) override { return name == m_Name; }
    void LeaveField() override {}
    void RefValue(const platform::RefField& field) override { found = field.get(field.ref); }

private:
    std::string_view m_Name;
};

// Gives null when the component declares no such field, when the reference is empty or when it
// points at another type. The helpers below use the result at once, so their field names must
// match the declarations.
template <class T>
T* FieldRef(platform::Component& component, std::string_view name) {
    RefProbe probe(name);
    component.Fields(probe);
    return dynamic_cast<T*>(probe.found);
}

std::string TimerText(platform::World& _World) {
    return FieldRef<platform::Text>(*TimerView::Instance(_World), "m_TimerText")->text();
}
platform::Color TimerColor(platform::World& _World) {
    return FieldRef<platform::Text>(*TimerView::Instance(_World), "m_TimerText")->color();
}
std::string MessageText(platform::World& _World) {
    return FieldRef<platform::Text>(*TimerView::Instance(_World), "m_MessageText")->text();
}
bool BoostShown(platform::World& _World) {
    return FieldRef<platform::Node>(*TimerView::Instance(_World), "m_BoostContainer")->activeSelf();
}

// Every weapon slot of both trucks.
std::vector<WeaponSlot*> AllSlots(GameManager& gm) {
    std::vector<WeaponSlot*> slots;
    // The casts give both trucks the common base type that the braced list needs. The player's
    // slots come first, then the enemy's.
    for (Truck* truck : {static_cast<Truck*>(gm.GetPlayerTruck()), static_cast<Truck*>(gm.GetEnemyTruck())}) {
        for (const auto& slot : truck->GetWeaponSlots()) {
            slots.push_back(slot.get());
        }
    }
    return slots;
}

// The game manager as the shipped Game scene configures it.
nlohmann::json GameManagerContent() {
    // Read from the content files and not from a running world, so the expected values do not
    // depend on the game code under test.
    const std::shared_ptr<const nlohmann::json> scene =
        platform::Resources(test::ContentDir()).ReadJson("scenes/Game.json");
    if (scene) {
        // Looks only at the direct children of the root nodes; a GameManager on a root itself or
        // deeper down would not be found.
        for (const auto& root : (*scene)["roots"]) {
            for (const auto& node : root.value("children", nlohmann::json::array())) {
                for (const auto& component : node.value("components", nlohmann::json::array())) {
                    if (component["type"] == "GameManager") {
                        return component;
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "no GameManager in the Game scene";
    // An empty object lets callers go on to their defaults after the failure is recorded.
    return nlohmann::json::object();
}

float GameSceneField(const std::string& field) {
    // A field missing from the scene reads as 0, without a failure of its own.
    return GameManagerContent().value(field, 0.0f);
}

// Listens to the phase machine (ahead of the scene's own listeners, so it hears each change before the
// game manager reacts to it) and to every game event.
class MatchRecorder {
public:
    explicit MatchRecorder(platform::World& _World) : m_World(_World) {}

    // Call it once the scene has loaded, when both managers exist, and before the first frame, or
    // the start events are missed.
    void Attach(FSMManager& fsm, GameManager& gm) {
        m_Subscriptions.push_back(fsm.onGamePhaseChanged.SubscribeFirst(
            [this](GamePhase o, GamePhase n) { Add("phase " + PhaseName(o) + ">" + PhaseName(n)); }));
        // The handler keeps its own copy of the name, since the parameter is gone by the time the
        // event fires.
        auto plain = [this](GameManager::OnGameStateChanged& e, std::string name) {
            m_Subscriptions.push_back(e.Subscribe([this, name] { Add(name); }));
        };
        auto round = [this](GameManager::OnRoundStateChanged& e, std::string name) {
            m_Subscriptions.push_back(
                e.Subscribe([this, name](int i) { Add(name + " " + std::to_string(i)); }));
        };
        plain(gm.onInitStarted, "onInitStarted");
        plain(gm.onInitDone, "onInitDone");
        plain(gm.onGameLoaded, "onGameLoaded");
        plain(gm.onGameStarted, "onGameStarted");
        round(gm.onRoundSetupStarted, "onRoundSetupStarted");
        round(gm.onRoundSetupEnded, "onRoundSetupEnded");
        round(gm.onRoundFightStarted, "onRoundFightStarted");
        round(gm.onRoundFightEnded, "onRoundFightEnded");
        // Builds lines such as "onRoundFightCollapse 2 last won"; " last" appears only for the
        // deciding round.
        m_Subscriptions.push_back(gm.onRoundFightCollapse.Subscribe([this](int i, bool last, bool won) {
            Add("onRoundFightCollapse " + std::to_string(i) + (last ? " last" : "") +
                (won ? " won" : " lost"));
        }));
        m_Subscriptions.push_back(gm.onGameFinished.Subscribe(
            [this](bool won) { Add(std::string("onGameFinished ") + (won ? "won" : "lost")); }));
    }

    const std::vector<std::string>& lines() const { return m_Lines; }
    // Game time at which the first line equal to `line` was recorded (-1 when none).
    double TimeOf(const std::string& line, int occurrence = 0) const {
        for (size_t i = 0; i < m_Lines.size(); ++i) {
            // The comparison comes first, so `occurrence` counts down on matching lines only. With
            // occurrence 1 the first match is passed over and the second one's time is returned.
            if (m_Lines[i] == line && occurrence-- == 0) {
                return m_Times[i];
            }
        }
        return -1.0;
    }
    // Both lists are emptied together, because a line and its time share an index. The
    // subscriptions stay, so recording goes on.
    void Clear() {
        m_Lines.clear();
        m_Times.clear();
    }

private:
    // The single place that writes to the two lists, which keeps them the same length.
    void Add(std::string line) {
        m_Lines.push_back(std::move(line));
        m_Times.push_back(m_World.time().now());
    }

    platform::World& m_World;

    std::vector<std::string> m_Lines;
    std::vector<double> m_Times;
    std::vector<platform::Subscription> m_Subscriptions;
};

// The lines of one round whose fight the given side loses; `last` marks the deciding round.
std::vector<std::string> Round(int i, bool playerWins, bool last, bool another) {
    // `last` only marks the collapse line, while `another` decides what follows the round.
    // Round(0, true, false, true) gives eight lines ending in "onRoundSetupStarted 1"; Round(2,
    // true, true, false) ends in "onGameFinished won".
    const std::string n = std::to_string(i);
    std::vector<std::string> lines = {
        "phase ROUND_SETUP>ROUND_FIGHT",
        "onRoundSetupEnded " + n,
        "onRoundFightStarted " + n,
        "onRoundFightCollapse " + n + (last ? " last" : "") + (playerWins ? " won" : " lost"),
        "phase ROUND_FIGHT>ROUND_ENDING",
        "onRoundFightEnded " + n,
    };
    if (another) {
        // The next round's start belongs to this round's lines, so consecutive rounds can be
        // joined without a gap. The start of round 0 is in kFirstTimeStart.
        lines.push_back("phase ROUND_ENDING>ROUND_SETUP");
        lines.push_back("onRoundSetupStarted " + std::to_string(i + 1));
    } else {
        lines.push_back(playerWins ? "phase ROUND_ENDING>SUCCESS" : "phase ROUND_ENDING>FAILURE");
        lines.push_back(std::string("onGameFinished ") + (playerWins ? "won" : "lost"));
    }
    return lines;
}

// onInitDone comes last because a first match starts from within the initialization: the phase
// change and the first setup are announced before it is reported done.
const std::vector<std::string> kFirstTimeStart = {
    "onInitStarted",         "onGameLoaded", "onGameStarted", "phase PREPARATION>ROUND_SETUP",
    "onRoundSetupStarted 0", "onInitDone",
};

class MatchFlowTest : public ::testing::Test {
protected:
    // The defaults describe a player who has never played; a test names only the fields it
    // changes.
    struct Save {
        bool inGameTutoDone = false;
        int runCount = 0;
        int winCount = 0;
        int playerLevel = 0;
    };

    MatchFlowTest() { Fresh(); }

    // A new world with an empty save, and a recorder that has heard nothing.
    void Fresh() {
        // The recorder goes first because it holds a reference to the world. The old world is then
        // destroyed before the new one is made, so the two never exist side by side.
        m_Recorder.reset();
        m_TestWorld.reset();
        m_TestWorld = std::make_unique<test::TestWorld>();
        m_Recorder = std::make_unique<MatchRecorder>(m_TestWorld->world());
    }

    // Loads the shipped Game scene on a save in this state; the first frame has not run yet.
    void Boot() { Boot(Save{}); }
    void Boot(const Save& save) {
        // The save is written before the scene loads, since the managers take their starting state
        // from it.
        platform::KeyValueStore& store = World().store();
        if (save.inGameTutoDone) {
            store.SetInt("TutoUseBlocks", 1);
        }
        store.SetInt("RunCount", save.runCount);
        store.SetInt("WinCount", save.winCount);
        store.SetInt("Player_Level", save.playerLevel);
        ASSERT_TRUE(Test().LoadScene("Game"));
        // Only a save without the finished guide would start it. It is removed before the first
        // frame, so it never gets to run.
        if (!save.inGameTutoDone) {
            // These tests are about the flow: the first match plays without the guide.
            test::RemoveTutorial(Test());
        }
        ASSERT_NE(GameManager::Instance(World()), nullptr);
        // Placed between loading and the first frame: the managers exist by now, and onInitStarted
        // has not been announced yet.
        Recorder().Attach(*FSMManager::Instance(World()), *GameManager::Instance(World()));
        // Both trucks are armed; these tests are about the flow and its time-outs, so the weapons deal
        // no damage (they are mounted by the time each round setup has been announced).
        m_Disarm = GameManager::Instance(World())->onRoundSetupStarted.Subscribe([this](int) {
            // Repeated at each setup of the match, so weapons that join in a later round are
            // disarmed as well.
            for (const auto& weapon : WeaponManager::Instance(World())->GetWeapons()) {
                weapon->ApplyStatModifier(Constants::c_StatDamage, 0.0f, ModifierType::OVERRIDE);
            }
        });
    }

    test::TestWorld& Test() { return *m_TestWorld; }
    platform::World& World() { return m_TestWorld->world(); }
    MatchRecorder& Recorder() { return *m_Recorder; }
    GameManager& Gm() { return *GameManager::Instance(World()); }
    GamePhase Phase() { return FSMManager::Instance(World())->CurrentPhase(); }
    double Now() { return World().time().now(); }
    void Step(int frames = 1) { m_TestWorld->Step(frames); }

    // Steps single frames until the condition holds; fails after `maxSeconds` of game time.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 400.0f) {
        // The condition is tested before each step, so one that already holds costs no frame. A
        // time-out leaves only this helper, and the calling test runs on.
        const double end = Now() + maxSeconds;
        while (!done()) {
            ASSERT_LT(Now(), end) << "timed out";
            Step();
        }
    }
    // Three rounds left to their time-outs take about 3 x (60 + 40) = 300 s plus the pauses, which
    // fits in the default of 400 s.
    void StepUntilPhase(GamePhase phase, float maxSeconds = 400.0f) {
        StepUntil([&] { return Phase() == phase; }, maxSeconds);
    }
    // Steps until the fight of the next round is playing.
    void EnterFight() {
        // The phase alone is not enough: it stays ROUND_FIGHT while the loser collapses, and a
        // call made then would return inside the old fight.
        StepUntil([&] { return Phase() == GamePhase::ROUND_FIGHT && Gm().IsFightPlaying(); });
    }
    // The level events sent to the publisher so far.
    std::vector<nlohmann::json> LevelEvents() {
        std::vector<nlohmann::json> events;
        // Each line is one JSON object. A line without an "event" field reads as an empty name and
        // is left out.
        for (const std::string& line : World().publisher().lines()) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event.value("event", "").starts_with("level_")) {
                events.push_back(std::move(event));
            }
        }
        return events;
    }
    // What the round setup's fight button does.
    void PressFight() {
        // Waits for a setup first, so it can be called while the previous round is still ending.
        StepUntilPhase(GamePhase::ROUND_SETUP);
        FSMManager::Instance(World())->ChangePhase(GamePhase::ROUND_FIGHT);
    }
    void KillPlayerThisFight() {
        EnterFight();
        Truck* player = Gm().GetPlayerTruck();
        // Twice the full life is more than the truck can have left, so one hit ends the fight. The
        // collapse has not been played when this returns; the caller has to step on.
        player->TakeDamage(player->GetStat(Constants::c_StatTotalLife) * 2.0f);
    }

    static std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) {
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    }

private:
    // Declared before the recorder and the subscription, so it is destroyed after them; both are
    // tied to the world.
    std::unique_ptr<test::TestWorld> m_TestWorld;
    std::unique_ptr<MatchRecorder> m_Recorder;
    platform::Subscription m_Disarm;
};

TEST_F(MatchFlowTest, AFirstTimeMatchStartsInSetupAgainstTheTrainerAndIsWonOnTimeOuts) {
    Boot();
    Step();
    EXPECT_EQ(Recorder().lines(), kFirstTimeStart);
    EXPECT_EQ(World().time().targetFrameRate(), 60);
    EXPECT_FALSE(World().input().multiTouchEnabled());
    EXPECT_EQ(Gm().GetEnemyPseudo(), "Trainer");
    EXPECT_EQ(Gm().GetPlayerLifeCount(), Constants::c_DeckWeaponCount);
    EXPECT_EQ(Gm().GetEnemyLifeCount(), Constants::c_DeckWeaponCount);
    EXPECT_FALSE(LoadingView::Instance(World())->IsVisible());

    // Nobody touches anything: both trucks keep full life and every fight ends by the time-out rule.
    StepUntilPhase(GamePhase::SUCCESS);
    // Equal trucks count as the player's win at time out, so three rounds take the enemy's three
    // lives and round 2 is the deciding one.
    const auto expected = Concat({kFirstTimeStart, Round(0, true, false, true), Round(1, true, false, true),
                                  Round(2, true, true, false)});
    EXPECT_EQ(Recorder().lines(), expected);
    EXPECT_EQ(Gm().GetEnemyLifeCount(), 0);
    EXPECT_EQ(Gm().GetPlayerLifeCount(), 3);
    EXPECT_TRUE(Gm().IsWon());

    // 60 s of setup, 40 s of fight, 0.5 s of collapse, then the ending pause.
    const double setup = Recorder().TimeOf("phase ROUND_SETUP>ROUND_FIGHT");
    const double collapse = Recorder().TimeOf("onRoundFightCollapse 0 won");
    const double ending = Recorder().TimeOf("phase ROUND_FIGHT>ROUND_ENDING");
    const double next = Recorder().TimeOf("phase ROUND_ENDING>ROUND_SETUP");
    const double frame = test::TestWorld::kStep;
    // The world is new, so the clock reads about 0 when the setup begins and the time of this line
    // is the setup's length. Phases change on whole frames, hence the tolerance of two.
    EXPECT_NEAR(setup, 60.0, 2 * frame);
    EXPECT_NEAR(collapse - setup, 40.0, 2 * frame);
    EXPECT_NEAR(ending - collapse, Truck::c_CollapseDuration, 2 * frame);
    // Only asks that there is a pause at all; its length is not fixed here.
    EXPECT_GT(next - ending, 0.0);

    // The end of the match counts the run and the win and tells the publisher.
    platform::KeyValueStore& store = World().store();
    EXPECT_EQ(store.GetInt("RunCount", -1), 1);
    EXPECT_EQ(store.GetInt("WinCount", -1), 1);
    // Compares the full list, so a level event sent twice would fail as well.
    EXPECT_EQ(LevelEvents(),
              (std::vector<nlohmann::json>{{{"event", "level_started"}, {"level", 0}},
                                           {{"event", "level_finished"}, {"won", true}, {"score", 0}}}));
}

// The counts of a finished match are on disk as soon as it ends; they stop at the largest int, and a
// negative stored count (no match gives one) counts from 0.
TEST_F(MatchFlowTest, TheRunAndWinCountsOfAFinishedMatch) {
    struct Case {
        int storedRun;
        int storedWin;
        int run;
        int win;
        const char* warned;  // the warning the save's counts give, if any
    };
    // Each case wins one match, which adds 1 to both counts. In the second row the runs reach
    // INT_MAX with that step while the wins are already there and must stay; in the last row -3
    // and -1 are both read as 0 and end at 1.
    const Case cases[] = {
        {0, 0, 1, 1, nullptr},
        {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX, nullptr},
        {INT_MAX, 5, INT_MAX, 6, nullptr},
        {-3, -1, 1, 1, "\"RunCount\" holds -3, and a count is never below 0; reading it as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedRun) + " runs, " + std::to_string(c.storedWin) + " wins");
        Fresh();
        Boot({.runCount = c.storedRun, .winCount = c.storedWin});
        StepUntilPhase(GamePhase::SUCCESS);
        // A second store on the same file reads what was saved, not what the running game has in
        // memory.
        const platform::KeyValueStore onDisk(World().store().file());
        EXPECT_EQ(onDisk.GetInt("RunCount", -1), c.run);
        EXPECT_EQ(onDisk.GetInt("WinCount", -1), c.win);
        if (c.warned != nullptr) {
            EXPECT_TRUE(Test().Logged(c.warned));
            EXPECT_TRUE(Test().Logged("\"WinCount\" holds -1"));
        }
        // Warnings are allowed, as the last case gives some on purpose; only error lines fail.
        for (const auto& line : Test().logLines()) {
            EXPECT_NE(line.level, platform::Logger::Level::Error) << line.text;
        }
    }
}

TEST_F(MatchFlowTest, AMenuStartGoesThroughLoadingAgainstAPooledName) {
    // With the guide done the game stops at its menu, so no round setup is announced until play is
    // pressed.
    Boot({.inGameTutoDone = true, .runCount = 4, .winCount = 4});
    Step();
    // The phase change from PREPARATION to itself is announced like any other and has to appear in
    // the stream.
    EXPECT_EQ(Recorder().lines(),
              (std::vector<std::string>{"onInitStarted", "phase PREPARATION>PREPARATION", "onInitDone"}));
    Step(30);
    EXPECT_EQ(Recorder().lines().size(), 3u) << "the menu waits for the play button";

    Recorder().Clear();
    Gm().OnPlayButton();
    // No frame has run since the button call, so both lines must have been recorded within the
    // call itself.
    EXPECT_EQ(Recorder().lines(), (std::vector<std::string>{"phase PREPARATION>LOADING", "onGameLoaded"}));
    EXPECT_TRUE(LoadingView::Instance(World())->IsVisible());
    EXPECT_NE(Gm().GetEnemyPseudo(), "Trainer");
    // Two is the shortest length the content test at the end allows for a pool name.
    EXPECT_GE(Gm().GetEnemyPseudo().size(), 2u);

    // The matchmaking screen runs on real time: it ends even while the game is paused.
    Gm().PauseGame(GameManager::PauseReason::TUTO);
    StepUntilPhase(GamePhase::ROUND_SETUP, 30.0f);
    EXPECT_EQ(Recorder().lines(),
              (std::vector<std::string>{"phase PREPARATION>LOADING", "onGameLoaded", "onGameStarted",
                                        "phase LOADING>ROUND_SETUP", "onRoundSetupStarted 0"}));
    EXPECT_FALSE(LoadingView::Instance(World())->IsVisible());
    EXPECT_EQ(LevelEvents(), (std::vector<nlohmann::json>{{{"event", "level_started"}, {"level", 4}}}))
        << "the win count is the level number";
}

TEST_F(MatchFlowTest, LosingThreeFightsLosesTheMatch) {
    Boot();
    // Each call waits for a fight that is playing, so it passes through the previous collapse, the
    // pause and the next setup before it strikes.
    for (int i = 0; i < 3; ++i) {
        KillPlayerThisFight();
    }
    StepUntilPhase(GamePhase::FAILURE);
    const auto expected = Concat({kFirstTimeStart, Round(0, false, false, true), Round(1, false, false, true),
                                  Round(2, false, true, false)});
    EXPECT_EQ(Recorder().lines(), expected);
    EXPECT_EQ(Gm().GetPlayerLifeCount(), 0);
    // The enemy lost no round, so it keeps all three lives.
    EXPECT_EQ(Gm().GetEnemyLifeCount(), 3);
    EXPECT_FALSE(Gm().IsWon());
    EXPECT_EQ(World().store().GetInt("RunCount", -1), 1);
    EXPECT_EQ(World().store().GetInt("WinCount", -1), 0);
}

// The HUD and the matchmaking cards read both sides from the match: names, levels shown from 1, one
// icon per life, and one icon fewer once a side's truck has collapsed.
TEST_F(MatchFlowTest, TheScreensShowBothSidesAndTheLivesLeft) {
    // Stored levels count from 0 and the screens show them from 1: a stored 2 is expected as "3".
    Boot({.inGameTutoDone = true, .playerLevel = 2});
    Step();
    Gm().OnPlayButton();
    const auto label = [this](platform::Component& _View, std::string_view _Field) {
        return FieldRef<platform::Text>(_View, _Field)->text();
    };
    TruckView& hud = *TruckView::Instance(World());
    EXPECT_EQ(label(hud, "m_PlayerPseudoText"), Gm().GetPlayerPseudo());
    EXPECT_EQ(label(hud, "m_PlayerLevelText"), "3");
    EXPECT_EQ(label(hud, "m_EnemyPseudoText"), Gm().GetEnemyPseudo());
    EXPECT_EQ(label(hud, "m_EnemyLevelText"), std::to_string(Gm().GetEnemyLevel() + 1));
    // A lost life switches its icon off and leaves it in the list, so the list sizes stay put and
    // the active icons have to be counted.
    const auto shown = [](const std::vector<platform::Ref<platform::Node>>& _Lives) {
        return std::count_if(_Lives.begin(), _Lives.end(),
                             [](const auto& _Icon) { return _Icon->activeSelf(); });
    };
    EXPECT_EQ(hud.GetPlayerLives().size(), static_cast<size_t>(Constants::c_DeckWeaponCount));
    EXPECT_EQ(hud.GetEnemyLives().size(), static_cast<size_t>(Constants::c_DeckWeaponCount));
    EXPECT_EQ(shown(hud.GetPlayerLives()), Constants::c_DeckWeaponCount);

    LoadingView& loading = *LoadingView::Instance(World());
    EXPECT_EQ(Test()
                  .scene()
                  .Find("Canvas/LoadingView/PlayerCard/Info/Pseudo")
                  ->GetComponent<platform::Text>()
                  ->text(),
              Gm().GetPlayerPseudo());
    EXPECT_TRUE(loading.IsVisible());

    // Waits through the matchmaking screen and the first setup by itself, as it steps until a
    // fight is playing.
    KillPlayerThisFight();
    EXPECT_EQ(shown(hud.GetPlayerLives()), Constants::c_DeckWeaponCount) << "until the collapse ends";
    // The life is taken off when the phase leaves ROUND_FIGHT, after the collapse, so this is the
    // first moment one icon fewer can show.
    StepUntilPhase(GamePhase::ROUND_ENDING);
    EXPECT_EQ(shown(hud.GetPlayerLives()), Constants::c_DeckWeaponCount - 1);
    EXPECT_EQ(shown(hud.GetEnemyLives()), Constants::c_DeckWeaponCount);
}

TEST_F(MatchFlowTest, AWinAfterALostRoundTakesFourRounds) {
    Boot();
    KillPlayerThisFight();
    StepUntilPhase(GamePhase::SUCCESS);
    // Round 0 goes to the enemy and the next three to the player by time out, so the deciding
    // round is number 3.
    const auto expected = Concat({kFirstTimeStart, Round(0, false, false, true), Round(1, true, false, true),
                                  Round(2, true, false, true), Round(3, true, true, false)});
    EXPECT_EQ(Recorder().lines(), expected);
    EXPECT_EQ(Gm().GetPlayerLifeCount(), 2);
    // Rounds are numbered 0 to 3, and the index has already moved past the last one when the match
    // is over.
    EXPECT_EQ(Gm().GetRoundIndex(), 4);
}

TEST_F(MatchFlowTest, FullLifeDoublesEveryRoundAndGrowsWithLevel) {
    // Level 4 (shown as 5): full life = 2^round x (base + 4 x offset).
    Boot({.playerLevel = 4});
    // Worked out from the scene's own fields, so changing the balance values does not break the
    // test.
    const float base = GameSceneField("m_TruckBaseLife") + 4.0f * GameSceneField("m_TruckLifeOffset");
    for (int round = 0; round < 3; ++round) {
        PressFight();
        Step();
        // ldexp multiplies by 2^round: a base of 100 gives 100, 200 and 400. Doubling changes only
        // a float's exponent and loses nothing, which is why the checks below can ask for exact
        // equality.
        const float expected = std::ldexp(base, round);
        EXPECT_EQ(Gm().GetTruckLife(true, round), expected) << round;
        EXPECT_EQ(Gm().GetPlayerTruck()->GetStat(Constants::c_StatTotalLife), expected) << round;
        EXPECT_EQ(Gm().GetPlayerTruck()->GetStat(Constants::c_StatLife), expected) << round;
        EXPECT_EQ(Gm().GetEnemyTruck()->GetStat(Constants::c_StatTotalLife), Gm().GetTruckLife(false, round));
        StepUntilPhase(GamePhase::ROUND_ENDING);
    }
}

// At time out the weaker truck dies; the player's only when strictly weaker. "TIME'S UP!" plays once,
// though the phase stays ROUND_FIGHT through the loser's collapse.
TEST_F(MatchFlowTest, TimeOutKillsTheWeakerTruckAndFavoursThePlayerOnATie) {
    // `player` and `enemy` are shares of each truck's own full life in that round.
    struct Case {
        float player;
        float enemy;
        bool playerDies;
    };
    // Two ties, one at full life and one below it, then each side weaker by a single hundredth.
    // Only the third case, 0.39 against 0.4, may cost the player the round.
    const Case cases[] = {
        {1.0f, 1.0f, false}, {0.4f, 0.4f, false}, {0.39f, 0.4f, true}, {0.4f, 0.39f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " against " << c.enemy);
        Fresh();
        Boot();
        PressFight();
        // One frame into the fight the trucks hold this round's full life, so the shares below are
        // taken from the right total and are not overwritten by it.
        Step();
        for (auto [truck, share] : {std::pair<Truck*, float>{Gm().GetPlayerTruck(), c.player},
                                    std::pair<Truck*, float>{Gm().GetEnemyTruck(), c.enemy}}) {
            // OVERRIDE sets the life to this value instead of adding to what is there.
            truck->ApplyStatModifier(Constants::c_StatLife,
                                     share * truck->GetStat(Constants::c_StatTotalLife),
                                     ModifierType::OVERRIDE);
        }
        const double fightStart = Now();
        StepUntil([&] { return !Gm().IsFightPlaying(); });
        // The count starts one frame into the fight, which the tolerance of two frames covers.
        EXPECT_NEAR(Now() - fightStart, 40.0, 2 * test::TestWorld::kStep);
        EXPECT_EQ(Gm().GetPlayerTruck()->IsAlive(), !c.playerDies);
        EXPECT_EQ(Gm().GetEnemyTruck()->IsAlive(), c.playerDies);
        EXPECT_EQ(MessageText(World()), "TIME'S UP!");

        // Through the collapse the clock keeps running below zero; nothing plays again.
        int framesInCollapse = 0;
        // Ends when the phase changes, so the checks inside cover each frame of the collapse.
        while (Phase() == GamePhase::ROUND_FIGHT) {
            Step();
            ++framesInCollapse;
            EXPECT_EQ(TimerView::Instance(World())->sequenceCount(), 1u) << "one banner";
        }
        // Half a second at 60 frames per second is about 30 frames; 25 leaves some slack and still
        // shows that the loop really ran through the collapse.
        EXPECT_GE(framesInCollapse, 25);
        EXPECT_EQ(TimerText(World()), "00:00") << "the time-out does not refresh the text";
        EXPECT_EQ(Recorder().lines().back(), "onRoundFightEnded 0");
        // Exactly one side loses a life, and the counts go from 3 to 2 for the truck that died.
        EXPECT_EQ(Gm().GetPlayerLifeCount(), c.playerDies ? 2 : 3);
        EXPECT_EQ(Gm().GetEnemyLifeCount(), c.playerDies ? 3 : 2);
    }
}

TEST_F(MatchFlowTest, ExtraTimeBeginsOnceAtFifteenSecondsWithFasterReloadsOnBothTrucks) {
    Boot();
    // Two rounds show that extra time is reset between fights. Both are won by time out, which
    // leaves the enemy one life, so a setup still follows the second.
    for (int round = 0; round < 2; ++round) {
        PressFight();
        EXPECT_FALSE(Gm().IsExtraTime());
        // A slot holding a weapon starts every fight at normal speed.
        for (WeaponSlot* slot : AllSlots(Gm())) {
            slot->ApplyStatModifier(Constants::c_StatCooldownFactor, 1.0f, ModifierType::OVERRIDE);
        }
        int entries = 0;
        // Holds the time left on the previous frame. At the entry it must be at least 15 s and the
        // new value below 15, for example 15.01 and then 14.99, which pins the switch to the first
        // frame under the limit.
        float remBefore = Gm().GetRemTime();
        float remAtEntry = 0.0f;
        bool wasExtra = false;
        while (Gm().IsFightPlaying()) {
            Step();
            if (Gm().IsExtraTime() && !wasExtra) {
                ++entries;
                remAtEntry = Gm().GetRemTime();
                EXPECT_GE(remBefore, Constants::c_RoundFightExtraDuration);
                EXPECT_EQ(TimerColor(World()), (platform::Color{1, 0, 0, 1}));
                EXPECT_TRUE(BoostShown(World()));
                EXPECT_EQ(MessageText(World()), "FEVER TIME");
            }
            // Three slots on each truck. Fatal, so that the loop below cannot pass over an empty
            // list.
            ASSERT_EQ(AllSlots(Gm()).size(), 6u);
            for (WeaponSlot* slot : AllSlots(Gm())) {
                // Checked on each frame, including the one where extra time begins, so the factor
                // has to change on both trucks in that same frame.
                EXPECT_EQ(slot->GetStat(Constants::c_StatCooldownFactor), Gm().IsExtraTime() ? 0.5f : 1.0f);
            }
            // Looks only at the first two seconds after the switch, from 15 s down to 13 s, when
            // the banner is expected to be playing.
            if (Gm().IsExtraTime() && Gm().GetRemTime() > 13.0f) {
                EXPECT_EQ(TimerView::Instance(World())->sequenceCount(), 1u) << "FEVER TIME plays once";
            }
            wasExtra = Gm().IsExtraTime();
            remBefore = Gm().GetRemTime();
        }
        // Counts the changes from normal to extra time, so a state that flickered on and off would
        // give more than one.
        EXPECT_EQ(entries, 1) << round;
        EXPECT_LT(remAtEntry, Constants::c_RoundFightExtraDuration);
        StepUntilPhase(GamePhase::ROUND_SETUP);
        EXPECT_EQ(TimerColor(World()), platform::Color::White()) << "a new setup is white again";
        EXPECT_FALSE(BoostShown(World()));
    }
}

TEST_F(MatchFlowTest, TheTimerShowsWholeMinutesAndSecondsLeft) {
    Boot();
    // Paused from the first frame, the setup's clock stands at its full minute.
    Gm().PauseGame(GameManager::PauseReason::TUTO);
    // The first frame still starts the match while paused; only the clock stands, which allows the
    // exact comparison below.
    Step();
    EXPECT_EQ(Phase(), GamePhase::ROUND_SETUP);
    EXPECT_EQ(Gm().GetRemTime(), Constants::c_RoundSetupDuration);
    EXPECT_EQ(TimerText(World()), "01:00");
    Gm().ResumeGame(GameManager::PauseReason::TUTO);
    Step(30);
    // Thirty frames at 1/60 s take off half a second. The text then reads 00:59 for 59.5 s, so
    // seconds are cut down and not rounded.
    EXPECT_NEAR(Gm().GetRemTime(), 59.5f, 1e-3f);
    EXPECT_EQ(TimerText(World()), "00:59");

    // Left alone, the setup ends on the first frame below zero; the last text it showed is 00:00.
    std::string lastSetupText;
    float lastSetupRem = 0.0f;
    // Text and time are read before each step, so after the loop they hold the last values that
    // belonged to the setup and not the fight's first ones.
    while (Phase() == GamePhase::ROUND_SETUP) {
        lastSetupText = TimerText(World());
        lastSetupRem = Gm().GetRemTime();
        Step();
    }
    EXPECT_EQ(lastSetupText, "00:00");
    EXPECT_GE(lastSetupRem, 0.0f);
    // The setup goes on until the time is below zero, so the last value seen lies less than one
    // frame above it.
    EXPECT_LT(lastSetupRem, test::TestWorld::kStep + 1e-4f);
    Step();
    // One frame after the start about 39.98 s are left, which is cut down to 39.
    EXPECT_EQ(TimerText(World()), "00:39") << "the fight counts down from 40 s";
}

TEST_F(MatchFlowTest, PauseReasonsAreASet) {
    Boot();
    Step();
    Gm().PauseGame(GameManager::PauseReason::TUTO);
    // The same reason is given twice on purpose: a counter would need two resumes, a set needs
    // one.
    Gm().PauseGame(GameManager::PauseReason::TUTO);
    EXPECT_EQ(World().time().scale(), 0.0f);
    const float frozen = Gm().GetRemTime();
    // A full second of frames passes, so a clock that still ran would be clearly off the frozen
    // value.
    Step(60);
    EXPECT_EQ(Gm().GetRemTime(), frozen) << "a paused game freezes the clock";
    Gm().ResumeGame(GameManager::PauseReason::TUTO);
    EXPECT_EQ(World().time().scale(), 1.0f) << "one resume ends a reason paused twice";
    Step();
    EXPECT_LT(Gm().GetRemTime(), frozen);

    // Set by hand with no reason pending, so the check below shows that the resume writes 1 and
    // does not just leave the speed alone.
    World().time().SetScale(0.25f);
    Gm().ResumeGame(GameManager::PauseReason::TUTO);
    EXPECT_EQ(World().time().scale(), 1.0f) << "a resume without a pause restores the game speed";
}

TEST_F(MatchFlowTest, EachMatchTakesTheNextEnvironmentByRunCount) {
    // 0, 1 and 2 pick each of the three environments once, and 7 checks the wrap-around: 7 % 3 =
    // 1, the second one.
    for (int runCount : {0, 1, 2, 7}) {
        SCOPED_TRACE(runCount);
        Fresh();
        Boot({.runCount = runCount});
        Step();
        const auto& enviros = Gm().GetRawEnviros();
        ASSERT_EQ(enviros.size(), 3u);
        // The list has to be in ascending order before the index below means anything; equal
        // orders are allowed.
        for (size_t i = 1; i < enviros.size(); ++i) {
            EXPECT_LE(enviros[i - 1]->m_Order, enviros[i]->m_Order);
        }
        const EnviroData* expected = enviros[static_cast<size_t>(runCount) % enviros.size()];
        ASSERT_NE(Gm().GetEnviro(), nullptr);
        // The instance is recognised by its node's name, which is compared with the name in the
        // expected prefab's document.
        EXPECT_EQ(Gm().GetEnviro()->node()->name(),
                  expected->m_EnviroPrefab->document()["name"].get<std::string>());
    }
}

TEST(PreloadTest, TheBootSceneLoadsTheGameOnceThePublisherIsReady) {
    for (bool lateBoot : {false, true}) {
        SCOPED_TRACE(lateBoot ? "the publisher was ready before the boot scene" : "a normal start");
        test::TestWorld world;
        if (lateBoot) {
            // This frame lets the publisher become ready before the boot scene exists, so the
            // scene has to notice a state that came earlier and cannot rely on hearing the notice.
            world.Step();
            ASSERT_TRUE(world.world().publisher().initialized());
        }
        ASSERT_TRUE(world.LoadScene("Boot"));
        EXPECT_EQ(world.scene().name(), "Boot");
        EXPECT_EQ(GameManager::Instance(world.world()), nullptr);
        // One frame is enough in both orders to replace the boot scene.
        world.Step();
        EXPECT_EQ(world.scene().name(), "Game");
        ASSERT_NE(GameManager::Instance(world.world()), nullptr);
        // The Game scene needs a frame of its own before its first match is in round setup.
        world.Step();
        EXPECT_EQ(FSMManager::Instance(world.world())->CurrentPhase(), GamePhase::ROUND_SETUP)
            << "a first-time match is on";
    }
}

TEST(GameManagerContentTest, AGameWithoutEnvironmentsIsAContentError) {
    test::TempDir temp;
    const std::filesystem::path content = temp / "content";
    // Works on a copy, so the shipped content is left untouched when the folder is emptied.
    std::filesystem::copy(test::ContentDir(), content, std::filesystem::copy_options::recursive);
    // Shows that the copy starts without complaints, so the line expected below can only come from
    // the emptied folder.
    EXPECT_EQ(platform::CheckContent(content).Text(), "") << "the shipped content is fine";
    std::filesystem::remove_all(content / "Enviros");
    // Made again empty, so the check meets a folder that exists but holds nothing, not a missing
    // one.
    std::filesystem::create_directory(content / "Enviros");
    EXPECT_EQ(platform::CheckContent(content).lines(),
              (std::vector<std::string>{"content/scenes/Game.json: the resource folder \"Enviros\" must hold "
                                        "at least one environment"}));
}

TEST(PseudoPoolContentTest, TheOpponentPoolHoldsManyPlausibleNames) {
    // A missing "_strings" key gives an empty list, which then fails the size check.
    const auto names = GameManagerContent()["m_PseudosPool"].value("_strings", std::vector<std::string>{});
    EXPECT_GE(names.size(), 60u);
    // A set drops duplicates, so equal sizes mean that each name occurs once.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no repeats";
    for (const std::string& name : names) {
        // The length is in bytes, not letters: in UTF-8 an accented letter such as "é" counts as
        // two.
        EXPECT_TRUE(name.size() >= 2 && name.size() <= 12) << name;
    }
}

}  // namespace
}  // namespace game
