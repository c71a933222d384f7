#include "effects/EmojiOnWin.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "support/RemoveTutorial.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The shipped Game scene in a fight, ended by one truck's death.
class EmojiOnWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Game"));
        test::RemoveTutorial(tw);
        tw.Step();
        gm = GameManager::Instance(tw.world());
        ASSERT_NE(gm, nullptr);
        banner = tw.scene().Find("Canvas/EmojiOnWin/Banner");
        playerSpot = tw.scene().Find("FightManager/EmojiPlayerSpot");
        enemySpot = tw.scene().Find("FightManager/EmojiEnemySpot");
        ASSERT_NE(banner, nullptr);
        ASSERT_NE(playerSpot, nullptr);
        ASSERT_NE(enemySpot, nullptr);
        FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
        tw.StepSeconds(0.5f);
    }

    void Kill(bool _Player) {
        Truck* truck = _Player ? static_cast<Truck*>(gm->GetPlayerTruck()) : gm->GetEnemyTruck();
        truck->TakeDamage(truck->GetStat("TotalLife") * 2.0f);
    }

    // The name of the face under a spot ("" when none, "several" when more than one).
    static std::string FaceUnder(const platform::Node* _Spot) {
        if (_Spot->childCount() != 1) {
            return _Spot->childCount() == 0 ? "" : "several";
        }
        const platform::Node* face = _Spot->children().front();
        EXPECT_EQ(face->localPosition(), (platform::Vec3{0, 0, 0}));
        return face->name();
    }

    test::TestWorld tw;
    GameManager* gm = nullptr;
    platform::Node* banner = nullptr;
    platform::Node* playerSpot = nullptr;
    platform::Node* enemySpot = nullptr;
};

class EmojiOnWinResultTest : public EmojiOnWinTest, public ::testing::WithParamInterface<bool> {};

// The winner's spot gets the happy face and the loser's the sad one, the banner of the player's result
// shows, and it fades in over half a second of real time although the game is paused at once.
TEST_P(EmojiOnWinResultTest, FacesOnBothSpotsAndTheBannerFadesInWhilePaused) {
    const bool playerWins = GetParam();
    EXPECT_FALSE(banner->activeSelf()) << "hidden until a fight ends";
    EXPECT_EQ(FaceUnder(playerSpot), "");
    Kill(!playerWins);
    tw.world().time().SetScale(0.0f);
    EXPECT_EQ(FaceUnder(playerSpot), playerWins ? "EmojiWin" : "EmojiLose");
    EXPECT_EQ(FaceUnder(enemySpot), playerWins ? "EmojiLose" : "EmojiWin");
    EXPECT_EQ(banner->Find("Win")->activeSelf(), playerWins);
    EXPECT_EQ(banner->Find("Lose")->activeSelf(), !playerWins);
    auto* group = banner->GetComponent<platform::CanvasGroup>();
    ASSERT_TRUE(banner->activeInHierarchy());
    EXPECT_LT(group->alpha(), 0.1f);
    tw.StepSeconds(0.25f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    tw.StepSeconds(0.25f);
    EXPECT_EQ(group->alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Result, EmojiOnWinResultTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return _Info.param ? "PlayerWins" : "EnemyWins";
                         });

// After the fight the round ends; the next round's setup starts without the banner, and the faces have
// gone by then.
TEST_F(EmojiOnWinTest, TheNextRoundStartsWithoutTheResult) {
    Kill(false);
    tw.StepSeconds(4.0f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(FaceUnder(playerSpot), "");
    EXPECT_EQ(FaceUnder(enemySpot), "");
}

// Destroyed before the game manager, it no longer answers the manager's events.
TEST_F(EmojiOnWinTest, ADestroyedOneNoLongerListens) {
    platform::Destroy(tw.scene().Find("Canvas/EmojiOnWin"));
    tw.Step();
    gm->onRoundFightCollapse.Raise(0, false, true);
    EXPECT_EQ(FaceUnder(playerSpot), "");
}

// Without its templates, spots or banner it has nothing to show: the content check names each field.
TEST(EmojiOnWinContentTest, MissingTemplatesAndSpotsAreContentErrors) {
    test::TestWorld w;
    platform::Node* node = w.Build(R"({"name": "Faces", "components": [{"type": "EmojiOnWin",
        "m_WinEmoji": "@prefabs/fx/emoji_win", "m_CanvasGroup": null}]})");
    platform::ContentErrors errors;
    node->GetComponent<EmojiOnWin>()->Validate(errors);
    std::string all;
    for (const std::string& line : errors.lines()) {
        all += line + "\n";
    }
    for (const char* field :
         {"m_LoseEmoji", "m_PlayerSpot", "m_EnemySpot", "m_CanvasGroup", "m_CanvasWin", "m_CanvasLose"}) {
        EXPECT_NE(all.find(field), std::string::npos) << field << " in\n" << all;
    }
    EXPECT_EQ(all.find("m_WinEmoji"), std::string::npos) << all;
    EXPECT_EQ(errors.lines().size(), 6u) << all;
}

}  // namespace
}  // namespace game
