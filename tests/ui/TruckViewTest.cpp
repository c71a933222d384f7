/*
 * Checks the screen that shows two opponents: their names, levels, life icons and life bars, and
 * the round label. A JSON document gives both sides the same child names, so the helpers can build
 * paths from the side's name. The icons are not in the document; InitLifeCount clones them from a
 * prefab into one list per side, and it has to run before a life count can show anything. The
 * tests feed the two sides different values, so that a field wired to the wrong side is noticed.
 */
#include "ui/TruckView.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Both Lives nodes start empty, so their child counts are exactly the number of cloned icons. The
// icon prefab is a reference that the test world has to resolve from its content.
constexpr const char* kTruckDocument = R"({"name": "Trucks", "components": [
    {"type": "RectTransform"},
    {"type": "TruckView", "m_Group": ":CanvasGroup", "m_LifePrefab": "@prefabs/ui/life_icon",
     "m_RoundText": "Round:Text",
     "m_PlayerPseudoText": "Player/Pseudo:Text", "m_PlayerLevelText": "Player/Level:Text",
     "m_PlayerLifeBarContainer": "Player/Bar", "m_PlayerLifeFillBar": "Player/Bar/Fill:Image",
     "m_PlayerLifeBarText": "Player/Bar/Value:Text", "m_PlayerLifeContainer": "Player/Lives:RectTransform",
     "m_EnemyPseudoText": "Enemy/Pseudo:Text", "m_EnemyLevelText": "Enemy/Level:Text",
     "m_EnemyLifeBarContainer": "Enemy/Bar", "m_EnemyLifeFillBar": "Enemy/Bar/Fill:Image",
     "m_EnemyLifeBarText": "Enemy/Bar/Value:Text", "m_EnemyLifeContainer": "Enemy/Lives:RectTransform"},
    {"type": "CanvasGroup"}],
  "children": [
    {"name": "Round", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Player", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Pseudo", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Lives", "components": [{"type": "RectTransform"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "m_Type": "Filled"}]},
            {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
    {"name": "Enemy", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Pseudo", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Lives", "components": [{"type": "RectTransform"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "m_Type": "Filled"}]},
            {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class TruckViewTest : public ::testing::Test {
protected:
    // No frame is stepped here or in the tests below, so each check reads what a call changed at
    // once.
    void SetUp() override {
        root = tw.Build(kTruckDocument);
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<TruckView>();
        view->Show();
    }

    std::string Label(const char* path) const {
        return root->Find(path)->GetComponent<platform::Text>()->text();
    }
    // The side is "Player" or "Enemy", the node names directly below the root.
    float Fill(const char* side) const {
        return root->Find(std::string(side) + "/Bar/Fill")->GetComponent<platform::Image>()->fillAmount();
    }
    // This counts icons without telling which ones are on, so tests that care about the order also
    // look at single entries.
    static int CountShown(const std::vector<platform::Ref<platform::Node>>& lives) {
        int shown = 0;
        for (const auto& life : lives) {
            shown += life->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    test::TestWorld tw;
    platform::Node* root = nullptr;
    TruckView* view = nullptr;
};

TEST_F(TruckViewTest, LifeIconsAreClonedUnderEachSideAndShownByCount) {
    view->InitLifeCount(3);
    ASSERT_EQ(view->GetPlayerLives().size(), 3u);
    ASSERT_EQ(view->GetEnemyLives().size(), 3u);
    EXPECT_EQ(root->Find("Player/Lives")->childCount(), 3u);
    EXPECT_EQ(root->Find("Enemy/Lives")->childCount(), 3u);
    EXPECT_EQ(view->GetPlayerLives()[0]->parent(), root->Find("Player/Lives"));

    // Icons stay on from the front of the list: with 2 of 3, entries 0 and 1 are on and entry 2 is
    // off. The enemy's three icons must not change.
    view->SetPlayerLifeCount(2);
    EXPECT_TRUE(view->GetPlayerLives()[0]->activeSelf());
    EXPECT_TRUE(view->GetPlayerLives()[1]->activeSelf());
    EXPECT_FALSE(view->GetPlayerLives()[2]->activeSelf());
    EXPECT_EQ(CountShown(view->GetEnemyLives()), 3);

    view->SetPlayerLifeCount(0);
    EXPECT_EQ(CountShown(view->GetPlayerLives()), 0);
    // Going to 0 and back to 3 shows that icons are switched off rather than lost.
    view->SetPlayerLifeCount(3);
    EXPECT_EQ(CountShown(view->GetPlayerLives()), 3);
    view->SetEnemyLifeCount(1);
    EXPECT_EQ(CountShown(view->GetEnemyLives()), 1);
    EXPECT_TRUE(view->GetEnemyLives()[0]->activeSelf());
}

TEST_F(TruckViewTest, ASecondInitStartsNewListsAndLeavesTheOldIcons) {
    view->InitLifeCount(2);
    // Taken before the second call, because GetPlayerLives returns only the new icons afterwards.
    const platform::Ref<platform::Node> old = view->GetPlayerLives()[0];
    view->InitLifeCount(3);
    EXPECT_EQ(view->GetPlayerLives().size(), 3u);
    // Two icons from the first call and three from the second share the container. Calling
    // InitLifeCount again therefore adds to the scene, although the list itself holds just three.
    EXPECT_EQ(root->Find("Player/Lives")->childCount(), 5u);
    view->SetPlayerLifeCount(0);
    EXPECT_TRUE(old->activeSelf());  // no longer counted
}

TEST_F(TruckViewTest, LabelsAndBars) {
    view->SetRoundText("Round 2");
    view->SetPlayerPseudo("Max");
    view->SetPlayerLevel("5");
    view->SetEnemyPseudo("Trainer");
    view->SetEnemyLevel("1");
    EXPECT_EQ(Label("Round"), "Round 2");
    EXPECT_EQ(Label("Player/Pseudo"), "Max");
    EXPECT_EQ(Label("Player/Level"), "5");
    EXPECT_EQ(Label("Enemy/Pseudo"), "Trainer");
    EXPECT_EQ(Label("Enemy/Level"), "1");

    // The flags are opposite, so a call that reached the other side's bar would show up.
    view->EnablePlayerLifeBar(false);
    view->EnableEnemyLifeBar(true);
    EXPECT_FALSE(root->Find("Player/Bar")->activeSelf());
    EXPECT_TRUE(root->Find("Enemy/Bar")->activeSelf());
}

// Both sides are refreshed in each case, the enemy with the life the player lacks. For 199.5 of
// 400 the player's fill is 0.49875 and the enemy's 200.5 / 400 = 0.50125, so swapped bars would
// fail.
TEST_F(TruckViewTest, BarFillIsTheShareOfLifeAndItsNumberRoundsHalfToEven) {
    struct Case {
        float life, total, fill;
        const char* text;
    };
    // The halves show the rounding rule: 2.5 becomes "2" but 3.5 becomes "4", and 199.5 becomes
    // "200", the even neighbour each time. The fill still uses the unrounded life, so 2.5 of 10
    // fills 0.25.
    const Case cases[] = {
        {0.0f, 400.0f, 0.0f, "0"}, {199.5f, 400.0f, 0.49875f, "200"}, {400.0f, 400.0f, 1.0f, "400"},
        {2.5f, 10.0f, 0.25f, "2"}, {3.5f, 10.0f, 0.35f, "4"},         {120.4f, 200.0f, 0.602f, "120"},
        {0.0f, 0.0f, 0.0f, "0"},  // no full life yet: an empty bar, not a broken one
    };
    for (const Case& c : cases) {
        view->RefreshPlayerLife(c.life, c.total);
        view->RefreshEnemyLife(c.total - c.life, c.total);
        EXPECT_FLOAT_EQ(Fill("Player"), c.fill) << c.life << "/" << c.total;
        EXPECT_EQ(Label("Player/Bar/Value"), c.text) << c.life << "/" << c.total;
        // With a total of zero both bars are empty, so the two fills do not add up to one and the
        // expected value has to be chosen. The tolerance covers the float error of the
        // subtraction.
        EXPECT_NEAR(Fill("Enemy"), c.total > 0 ? 1.0f - c.fill : 0.0f, 1e-6f) << c.life << "/" << c.total;
    }
}

}  // namespace
}  // namespace game
