// The end of a match on the shipped Game scene: the counts, the current league's rewards listed on
// the end screen, the league points and the rank animation, the remote switch, and the chest (its
// cards, their places, and that it plays while the game is paused).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/services/Publisher.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "progression/LeagueData.h"
#include "progression/LeagueManager.h"
#include "progression/PlayerManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/CurrencyLine.h"
#include "shop/CurrencyManager.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/ChestOpeningView.h"
#include "ui/EndView.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/ShardableRewardUI.h"

namespace game {
namespace {

// One reward row of the end screen. Icons compare by address, so a row matches only when it shows
// the very sprite object the currency manager hands out; counts compare as text.
struct Line {
    const platform::Sprite* icon;
    std::string count;
    bool operator==(const Line&) const = default;
};

// StartMatch has to run before End and before `league` is read, since it fills that pointer. Saved
// values that the scene should start from are written to the store ahead of it.
class EndLevelTest : public ::testing::Test {
protected:
    // The first match of a fresh save starts at once; the test decides it.
    void StartMatch() {
        // The remote config ticks before the scene loads, so a config file written by the test is
        // already in force when the scene's managers start.
        tw.world().remoteConfig().Tick();
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
        league = LeagueManager::Instance(tw.world())->GetCurrentLeague();
        ASSERT_NE(league, nullptr);
    }
    // Forces the final phase straight from round setup. No fight is played, so lives and damage
    // have no part in these results.
    void End(bool _Won) {
        FSMManager::Instance(tw.world())->ChangePhase(_Won ? GamePhase::SUCCESS : GamePhase::FAILURE);
        tw.Step();
    }
    // Rows come in the order the container's children are walked, and the tests compare that order
    // too.
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        for (const CurrencyLine* line : EndView::Instance(tw.world())
                                            ->GetRewardContainer()
                                            ->node()
                                            ->GetComponentsInChildren<CurrencyLine>()) {
            lines.push_back({line->GetIcon()->sprite(), line->GetCountText()->text()});
        }
        return lines;
    }
    // The count is the bare number, with a minus sign for a loss: -3 becomes "-3", and a gain
    // carries no plus sign.
    Line LineOf(GameCurrencyType _Type, int _Amount) const {
        return {CurrencyManager::Instance(tw.world())->GetCurrencyIcon(_Type), std::to_string(_Amount)};
    }
    int Points() const {
        return CurrencyManager::Instance(tw.world())->GetCurrency(GameCurrencyType::LeaguePoint);
    }
    bool RankShown() const { return EndView::Instance(tw.world())->node()->Find("Rank")->activeSelf(); }

    test::TestWorld tw;
    const LeagueData* league = nullptr;
};

TEST_F(EndLevelTest, AWinPaysTheLeagueAndClimbsTheBoard) {
    StartMatch();
    End(true);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetRunCount(), 1);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetWinCount(), 1);
    // The save was fresh, so the league points below must equal this one reward: 0 plus the win's
    // points.
    EXPECT_EQ(Lines(), (std::vector<Line>{LineOf(GameCurrencyType::Soft, league->m_WinSCAmount),
                                          LineOf(GameCurrencyType::XP, league->m_WinXPPointAmount),
                                          LineOf(GameCurrencyType::LeaguePoint, league->m_WinLeaguePoint)}));
    EXPECT_EQ(Points(), league->m_WinLeaguePoint);
    EXPECT_TRUE(EndView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(ChestOpeningView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(EndView::Instance(tw.world())->node()->Find("Win")->activeSelf());
    EXPECT_FALSE(EndView::Instance(tw.world())->node()->Find("Fail")->activeSelf());
    EXPECT_TRUE(RankShown());
    EXPECT_TRUE(EndView::Instance(tw.world())->GetRankScrolling()->IsPlaying());
}

TEST_F(EndLevelTest, ALossTakesOnlyThePointsThereAre) {
    // Three points are fewer than a loss costs, which the ASSERT_GT below confirms. Without that
    // gap the test would not reach the floor at 0.
    tw.world().store().SetInt("LeaguePoint", 3);
    StartMatch();
    ASSERT_GT(league->m_FailLeaguePoint, 3);
    End(false);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetRunCount(), 1);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetWinCount(), 0);
    EXPECT_EQ(Points(), 0);
    // The points row shows what was really taken, not the league's full penalty: 3 points held, 3
    // taken, 0 left, so the row reads -3.
    EXPECT_EQ(Lines(), (std::vector<Line>{LineOf(GameCurrencyType::Soft, league->m_LoseSCAmount),
                                          LineOf(GameCurrencyType::XP,
                                                 LeagueManager::Instance(tw.world())->GetFailXPPointReward()),
                                          LineOf(GameCurrencyType::LeaguePoint, -3)}));
    EXPECT_TRUE(EndView::Instance(tw.world())->node()->Find("Fail")->activeSelf());
    EXPECT_FALSE(EndView::Instance(tw.world())->node()->Find("Win")->activeSelf());
}

TEST_F(EndLevelTest, ALossWithNoPointsListsNoneAndTheBoardStaysStill) {
    StartMatch();
    End(false);
    EXPECT_EQ(Points(), 0);
    // Only the soft currency and XP rows remain: with 0 points held there is nothing to take, and
    // a change of 0 gets no row.
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(RankShown());
    const LeagueRankScrolling* board = EndView::Instance(tw.world())->GetRankScrolling();
    EXPECT_FALSE(board->IsPlaying());
    // A player without points stands last, so the rank equals the number of players: in a league
    // of 50 the text would be "#50".
    EXPECT_EQ(board->GetPlayerRankingUI()->GetRankingText(), "#" + std::to_string(league->m_PlayerCount));
}

TEST_F(EndLevelTest, WithTheLeaguesSwitchedOffNoPointsMoveAndTheRankAreaHides) {
    // Must be written before StartMatch, which ticks the remote config and then loads the scene.
    std::ofstream(tw.dataDir() / "remote_config.json") << R"({"Leaderboard": "0"})";
    tw.world().store().SetInt("LeaguePoint", 30);
    StartMatch();
    End(true);
    EXPECT_EQ(Points(), 30);
    EXPECT_FALSE(RankShown());
    // The two rows left are soft currency and XP, which are paid whatever the switch says.
    EXPECT_EQ(Lines().size(), 2u);
}

// What a finished match leaves in a save: its counts and everything it pays.
struct Paid {
    int runs = 0;
    int wins = 0;
    int xp = 0;
    int soft = 0;
    int points = 0;
    int level = 0;
    int shards = 0;
    bool operator==(const Paid&) const = default;
};

TEST_F(EndLevelTest, TheMatchAndAllItPaysReachTheDiskInOneSaveBeforeTheAnalyticsLine) {
    StartMatch();
    const std::vector<WeaponData*>& weapons = WeaponManager::Instance(tw.world())->GetRawWeapons();
    // Takes any store, so the same reading serves the running game's store and one freshly opened
    // from the file. The braces fill Paid in its declaration order, runs to level; shards start at
    // 0 and are summed over all weapons.
    const auto read = [&weapons](const platform::KeyValueStore& _Store) {
        Paid paid{_Store.GetInt("RunCount", 0),    _Store.GetInt("WinCount", 0),
                  _Store.GetInt("XP", 0),          _Store.GetInt("SoftCurrency", 0),
                  _Store.GetInt("LeaguePoint", 0), _Store.GetInt("Player_Level", 0)};
        for (const WeaponData* weapon : weapons) {
            paid.shards += _Store.GetInt(weapon->m_Key + "_ShardCount", 0);
        }
        return paid;
    };
    // Opens the save file anew on each call, so it sees what has reached the file rather than what
    // the running game holds in memory.
    const auto onDisk = [&] { return read(platform::KeyValueStore(tw.dataDir() / "save.db")); };
    // Enough experience that the match's reward raises the player's level as well.
    tw.world().store().SetInt("XP", PlayerManager::Instance(tw.world())->GetLevelGoal() - 1);
    const Paid before = onDisk();
    // Empty until the matching callback runs. The ASSERT after End thus tells a callback that
    // never fired from one that read zeros.
    std::optional<Paid> whilePaying;
    std::optional<Paid> atTheLine;
    const platform::Subscription paying =
        Match::Instance(tw.world())->onGameFinished.Subscribe([&](bool) { whilePaying = onDisk(); });
    const platform::Subscription sending =
        tw.world().publisher().onSending.Subscribe([&](const std::string& _Line) {
            // The quotes are part of the search, so only the whole JSON string matches and not a
            // longer name that contains it.
            if (_Line.find("\"level_finished\"") != std::string::npos) {
                atTheLine = onDisk();
            }
        });
    End(true);
    ASSERT_TRUE(whilePaying && atTheLine);
    EXPECT_EQ(*whilePaying, before) << "nothing of the match is on disk while it is being paid out";
    EXPECT_EQ(*atTheLine, read(tw.world().store())) << "all of it is on disk when the analytics say it ended";
    EXPECT_EQ(atTheLine->runs, before.runs + 1);
    EXPECT_EQ(atTheLine->wins, before.wins + 1);
    EXPECT_EQ(atTheLine->soft, before.soft + league->m_WinSCAmount);
    EXPECT_EQ(atTheLine->points, before.points + league->m_WinLeaguePoint);
    // With a level goal of 100 the save held 99 XP, so a reward of 1 or more reaches the goal. One
    // level is the expected gain.
    EXPECT_EQ(atTheLine->level, before.level + 1);
    EXPECT_EQ(atTheLine->shards, before.shards + league->m_WinWeaponShardCount);

    // Opening the chest later shows the shards it gave and pays nothing more.
    ChestOpeningView* chest = ChestOpeningView::Instance(tw.world());
    chest->OnOpenChestButton();
    // Gives the opening animation time to finish, so the cards exist with their final amounts when
    // they are read.
    tw.StepSeconds(4.0f);
    int shown = 0;
    for (const ShardableRewardUI* card : chest->node()->GetComponentsInChildren<ShardableRewardUI>()) {
        // The amount text has one character in front of its digits, which stoi would reject: "x12"
        // is cut to "12".
        shown += std::stoi(card->GetAmountText()->text().substr(1));
    }
    EXPECT_EQ(shown, league->m_WinWeaponShardCount);
    // Compares the whole record with the one read at the analytics line, so a second payment of
    // any kind would show.
    EXPECT_EQ(read(tw.world().store()), *atTheLine);
}

// A promotion is made when a scene starts, from the league points in the save: a match that reaches the
// top saves its points with the rest of its pay, and a game killed right after the analytics line
// promotes at its next start as the game that went on does.
TEST_F(EndLevelTest, APromotionEarnedInAMatchIsMadeAtTheNextStartFromTheSaveAlone) {
    StartMatch();
    // Set so that the win lands exactly on the top score: with a maximum of 100 and a reward of 30
    // the save holds 70, and 70 + 30 = 100. It is written after the scene has started, since
    // `league` is known only then.
    tw.world().store().SetInt("LeaguePoint", league->m_MaxScore - league->m_WinLeaguePoint);
    const test::TempDir killed;
    const platform::Subscription sending =
        tw.world().publisher().onSending.Subscribe([&](const std::string& _Line) {
            if (_Line.find("\"level_finished\"") == std::string::npos) {
                return;
            }
            // What a kill at this instant leaves: the file and its write-ahead log.
            for (const char* name : {"save.db", "save.db-wal"}) {
                // The log file may be absent, and copy_file throws on a missing source. When it is
                // there it has to be copied too, because it can hold commits that save.db does not
                // have yet.
                if (std::filesystem::exists(tw.dataDir() / name)) {
                    std::filesystem::copy_file(tw.dataDir() / name, killed / name);
                }
            }
        });
    End(true);
    // Also proves that the callback ran, as nothing else puts a file in this directory.
    ASSERT_TRUE(std::filesystem::exists(killed / "save.db"));
    {
        // Lives in its own block, so this store is closed before the restarted world opens the
        // same file.
        const platform::KeyValueStore atTheLine(killed / "save.db");
        // The default of -1 makes a missing key fail here instead of passing for a real value.
        EXPECT_EQ(atTheLine.GetInt("LeaguePoint", -1), league->m_MaxScore);
        EXPECT_EQ(atTheLine.GetInt("CurrentLeague", 0), 0);
    }
    // Checks the promotion both in the running managers and in the file. It is applied to the
    // restarted game and to the one that went on, which must end up alike.
    const auto promoted = [](const test::TestWorld& _World) {
        const LeagueManager* leagues = LeagueManager::Instance(_World.world());
        EXPECT_EQ(leagues->GetCurrentLeagueIndex(), 1);
        EXPECT_EQ(CurrencyManager::Instance(_World.world())->GetCurrency(GameCurrencyType::LeaguePoint), 0);
        const platform::KeyValueStore onDisk(_World.dataDir() / "save.db");
        EXPECT_EQ(onDisk.GetInt("CurrentLeague", 0), 1);
        EXPECT_EQ(onDisk.GetInt("LeaguePoint", -1), 0);
    };
    test::TestWorld::Options options;
    // The second world starts on the copied files alone and shares nothing with the world that is
    // still running.
    options.dataDir = killed.path();
    test::TestWorld restarted(options);
    restarted.world().remoteConfig().Tick();
    ASSERT_TRUE(restarted.LoadScene("Game"));
    restarted.Step();
    promoted(restarted);
    // The surviving game takes the normal way on: collecting the chest leads to the next scene
    // start, where the promotion is made.
    GameManager::Instance(tw.world())->OnChestCollectButton();
    tw.Step(2);
    promoted(tw);
}

// The expected values follow (index - (count - 1) / 2) * spacing. Of three cards the first gets (0
// - 1) * 200 = -200, of two (0 - 0.5) * 200 = -100, and a single card stays at 0.
TEST(CardOffsetTest, CardsStartSpreadSymmetricallyAboutTheChest) {
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(0, 3, 200.0f), -200.0f);
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(1, 3, 200.0f), 0.0f);
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(2, 3, 200.0f), 200.0f);
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(0, 2, 200.0f), -100.0f);
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(1, 2, 200.0f), 100.0f);
    EXPECT_EQ(ChestOpeningView::GetCardStartOffset(0, 1, 200.0f), 0.0f);
}

TEST_F(EndLevelTest, TheChestOpensWhileTheGameIsPausedAndItsCardsFlyToTheirPlaces) {
    StartMatch();
    // Every unlocked weapon one shard short of its goal: any reward fills its bar.
    for (WeaponData* weapon : WeaponManager::Instance(tw.world())->GetRawWeapons()) {
        weapon->SetShardCount(tw.world(), weapon->GetShardGoal(tw.world()) - 1);
    }
    End(true);
    ChestOpeningView* chest = ChestOpeningView::Instance(tw.world());
    EXPECT_EQ(chest->GetTopChestImage()->sprite(),
              tw.world().resources().LoadSprite("sprites/chest/win_top.svg"));
    EXPECT_EQ(chest->GetDarkFilter()->color().a, 0.0f);
    EXPECT_FALSE(chest->IsCollectShown());

    // At scale 0 game time stands still, so the chest's animation can only finish if it runs on
    // unscaled time.
    tw.world().time().SetScale(0.0f);
    chest->OnOpenChestButton();
    EXPECT_FALSE(chest->node()->Find("Open")->activeSelf());
    tw.StepSeconds(4.0f);
    EXPECT_NEAR(chest->GetDarkFilter()->color().a, 0.85f, 1e-4f);
    EXPECT_EQ(chest->GetChestContainer()->anchoredPosition().y, chest->GetChestToPos().y);
    EXPECT_TRUE(chest->IsCollectShown());

    const std::vector<ShardableRewardUI*> cards = chest->node()->GetComponentsInChildren<ShardableRewardUI>();
    // Fatal, because the loop pairs each card with the slot of the same index and the end of the
    // test reads the first card.
    ASSERT_EQ(static_cast<int>(cards.size()), league->m_WinWeaponCount);
    int shards = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const ShardableRewardUI* card = cards[i];
        const ShardableData* weapon = card->GetShardableData();
        ASSERT_NE(weapon, nullptr);
        const int amount = std::stoi(card->GetAmountText()->text().substr(1));
        shards += amount;
        // The text holds the count after the reward over the goal. With a goal of 10, a count of 9
        // and 3 shards won it reads "12/10", while the fill stops at 1.
        EXPECT_EQ(card->GetShardText()->text(), std::to_string(weapon->GetShardCount(tw.world())) + "/" +
                                                    std::to_string(weapon->GetShardGoal(tw.world())));
        EXPECT_EQ(card->GetShardFill()->fillAmount(), 1.0f) << "past the goal the bar is full";
        const platform::Vec3 slot = chest->GetShardableSlot(i)->node()->position();
        EXPECT_NEAR(card->node()->position().x, slot.x, 0.01f);
        EXPECT_NEAR(card->node()->position().y, slot.y, 0.01f);
        EXPECT_EQ(card->node()->localScale().x, 1.0f);
    }
    EXPECT_EQ(shards, league->m_WinWeaponShardCount);
    // The shards are on disk.
    platform::KeyValueStore second(tw.dataDir() / "save.db");
    const ShardableData* first = cards.front()->GetShardableData();
    // Compares one card's weapon through a second store on the same file; -1 stands for a key that
    // was never written.
    EXPECT_EQ(second.GetInt(first->m_Key + "_ShardCount", -1), first->GetShardCount(tw.world()));
    tw.world().time().SetScale(1.0f);
}

}  // namespace
}  // namespace game
