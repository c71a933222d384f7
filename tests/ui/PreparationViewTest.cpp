/*
 * Builds a small menu of tabs from inline JSON and drives PreparationView through its button
 * handlers, then reads the result back from the tab components and their nodes. The fixture opens
 * the menu and lets its first animation finish before a test starts, so a test sees its own
 * changes apart from those of the opening. The later tests leave the fixture: they tap locked tabs
 * in the shipped Game scene, run the content check on two throwaway prefabs, and flip the switch
 * of a settings popup to see when the store is written.
 */
#include "ui/PreparationView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/content/ContentCheck.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shop/TextUIFeedback.h"
#include "shop/UIFeedbacksView.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelButtonUI_Selection.h"
#include "ui/SettingsPopup.h"

namespace game {
namespace {

// One tab of a 900-wide bar of three: the selected tab takes 0.5 of the bar, 0.25 each of the others.
std::string Tab(const std::string& _Name) {
    // The template holds three markers that are filled in below: $ stands for the path of this tab
    // with a trailing slash, @SELF for the tab's own path, and NAME for its name. The bar's path
    // is the same for each tab, so it is written out.
    std::string tab = R"({"name": "NAME", "components": [{"type": "RectTransform"},
        {"type": "PanelButtonUI", "m_Button": "$Frame:Button", "m_ButtonImage": "$Frame:Image",
         "m_Icon": "$Frame/Icon:Image", "m_LockedContainer": "$Lock", "m_Selection": "@SELF:PanelButtonUI_Selection"},
        {"type": "PanelButtonUI_Selection", "m_ButtonContainerTr": "Menu/Bar:RectTransform", "m_ButtonCount": 3,
         "m_ButtonImage": "$Frame:Image", "m_ButtonSpacing": 10, "m_IconTr": "$Frame/Icon:RectTransform",
         "m_SelectionIconScale": [1, 1.5], "m_SelectionIconY": [0, 40], "m_SelectionWidthPercent": 0.5,
         "m_SelectionHeight": [140, 180], "m_SelectionDuration": 0.2, "m_SelectionCurve": "linear"}],
      "children": [
        {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Lock", "components": [{"type": "RectTransform"}]}]})";
    // Reference paths start at the document's root.
    for (size_t at = tab.find('$'); at != std::string::npos; at = tab.find('$')) {
        // The inserted path holds no $, so each pass leaves one marker fewer and the loop ends.
        // For Upgrade, "$Frame/Icon:Image" becomes "Menu/Bar/Upgrade/Frame/Icon:Image".
        tab.replace(at, 1, "Menu/Bar/" + _Name + "/");
    }
    // These two markers are replaced once, at their first occurrence, so the template may hold
    // each of them just once. If one is missing, find gives npos and replace throws.
    tab.replace(tab.find("@SELF"), 5, "Menu/Bar/" + _Name);
    tab.replace(tab.find("NAME"), 4, _Name);
    return tab;
}

// The bar has four children but m_ButtonCount is 3: Fake is the locked placeholder, and the width
// tests count just Upgrade, Combat and League. The 900 of m_SizeDelta is the number those tests
// compute their widths from.
std::string Menu() {
    return R"({"name": "Root", "children": [{"name": "Menu", "components": [{"type": "RectTransform"},
        {"type": "PreparationView", "m_Group": "Menu:CanvasGroup", "m_UpgradeButton": "Menu/Bar/Upgrade:PanelButtonUI",
         "m_CombatButton": "Menu/Bar/Combat:PanelButtonUI", "m_LeagueButton": "Menu/Bar/League:PanelButtonUI",
         "m_FakeButtons": ["Menu/Bar/Fake:PanelButtonUI"]},
        {"type": "CanvasGroup"}],
      "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "m_SizeDelta": [900, 160]}],
         "children": [)" +
           Tab("Upgrade") + "," + Tab("Combat") + "," + Tab("League") + "," + Tab("Fake") + "]}]}]}";
}

// Tests call the view's handlers directly, so a tab's Button does not stand between the test and
// the view.
class PreparationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Under a plain root, as in the game's canvas.
        platform::Node* top = tw.Build(Menu());
        ASSERT_NE(top, nullptr);
        root = top->Find("Menu");
        view = root->GetComponent<PreparationView>();
        // Subscribed before Show, so that the selection made by the opening is recorded too.
        subscription = view->onPanelChanged.Subscribe(
            [this](PreparationView::Panel _Panel) { raised.push_back(_Panel); });
        view->Show();
        // Half a second outlasts the 0.2 s selection animation, so tests start with the tabs at
        // rest.
        tw.StepSeconds(0.5f);
        // What the opening raised is set aside and the list emptied; from here on raised holds
        // just what the test itself causes.
        startRaised = raised;
        raised.clear();
    }

    PanelButtonUI* Button(const char* _Name) const {
        return root->Find(std::string("Bar/") + _Name)->GetComponent<PanelButtonUI>();
    }
    // Measures the Frame, which carries the button image, and not the tab node around it. The
    // spacing is therefore already taken off the width.
    float Width(const char* _Name) const {
        return root->Find(std::string("Bar/") + _Name + "/Frame")
            ->GetComponent<platform::RectTransform>()
            ->size()
            .x;
    }
    // Reads the lock's own flag, whatever the state of its parents.
    bool Locked(const char* _Name) const {
        return root->Find(std::string("Bar/") + _Name + "/Lock")->activeSelf();
    }

    test::TestWorld tw;
    platform::Node* root = nullptr;
    PreparationView* view = nullptr;
    std::vector<PreparationView::Panel> raised;
    std::vector<PreparationView::Panel> startRaised;
    // Declared last, so it is destroyed first, while the vectors its handler writes to and the
    // world the view lives in still exist.
    platform::Subscription subscription;
};

TEST_F(PreparationViewTest, StartsOnTheCombatTabWithThePlaceholdersLocked) {
    EXPECT_EQ(view->GetCurrentPanel(), PreparationView::Panel::COMBAT);
    // Compares pointers: the reference resolved from the document must be the very component found
    // by walking the nodes.
    ASSERT_EQ(view->GetCombatButton(), Button("Combat"));
    // The start selects the combat panel through the same change, so it is announced.
    EXPECT_EQ(startRaised, std::vector<PreparationView::Panel>{PreparationView::Panel::COMBAT});
    EXPECT_TRUE(Button("Combat")->IsSelected());
    EXPECT_FALSE(Button("Upgrade")->IsSelected());
    EXPECT_TRUE(Button("Fake")->IsLocked());
    // The document gives no lock text, so this one comes from the code.
    EXPECT_EQ(Button("Fake")->GetLockedText(), "Coming soon");
    EXPECT_TRUE(Locked("Fake"));
    EXPECT_FALSE(root->Find("Bar/Fake/Frame/Icon")->activeSelf());
    EXPECT_FALSE(root->Find("Bar/Fake/Frame")->GetComponent<platform::Button>()->interactable());
}

// The selected tab takes half the bar and the two others a quarter each (fractions that add up to
// one), minus the spacing, once the animation has run.
TEST_F(PreparationViewTest, TabWidthsFollowTheSelection) {
    // 900 * 0.5 - 10 is 440 and 900 * 0.25 - 10 is 215. With 10 of spacing per tab, 440 + 215 +
    // 215 + 30 fills the 900 of the bar.
    EXPECT_NEAR(Width("Combat"), 900 * 0.5f - 10, 0.5f);
    EXPECT_NEAR(Width("Upgrade"), 900 * 0.25f - 10, 0.5f);
    auto* upgrade = root->Find("Bar/Upgrade")->GetComponent<PanelButtonUI_Selection>();
    auto* combat = root->Find("Bar/Combat")->GetComponent<PanelButtonUI_Selection>();
    auto* league = root->Find("Bar/League")->GetComponent<PanelButtonUI_Selection>();
    // The selected tab leaves 0.5 of the bar, shared by the two other tabs of three.
    EXPECT_FLOAT_EQ(upgrade->GetDefaultWidthPercent(), 0.25f);

    view->OnUpgradeButton();
    // Half of the 0.2 s linear animation: Upgrade is near 0.25 + 0.25 / 2 = 0.375 and Combat has
    // come down to about the same, while League stays at 0.25. The bounds below leave room for a
    // frame more or less.
    tw.StepSeconds(0.1f);
    // Mid-animation: the tabs trade width, still sharing the whole bar.
    EXPECT_GT(upgrade->GetCurrentWidthPercent(), 0.3f);
    EXPECT_LT(upgrade->GetCurrentWidthPercent(), 0.45f);
    EXPECT_NEAR(upgrade->GetCurrentWidthPercent() + combat->GetCurrentWidthPercent() +
                    league->GetCurrentWidthPercent(),
                1.0f, 0.02f);
    tw.StepSeconds(0.3f);
    EXPECT_NEAR(Width("Upgrade"), 900 * 0.5f - 10, 0.5f);
    EXPECT_NEAR(Width("Combat"), 900 * 0.25f - 10, 0.5f);
    // 180 and 1.5 are the second entries of m_SelectionHeight and m_SelectionIconScale, the values
    // of a selected tab.
    EXPECT_NEAR(root->Find("Bar/Upgrade/Frame")->GetComponent<platform::RectTransform>()->size().y, 180,
                0.5f);
    EXPECT_NEAR(root->Find("Bar/Upgrade/Frame/Icon")->localScale().x, 1.5f, 0.01f);
}

TEST_F(PreparationViewTest, EveryChangeIsRaisedEvenToTheSamePanel) {
    // Combat is already the current panel after SetUp, so this first call is a repeat as well and
    // must still be raised.
    view->OnCombatButton();
    view->OnLeagueButton();
    view->OnLeagueButton();
    const std::vector<PreparationView::Panel> expected{
        PreparationView::Panel::COMBAT, PreparationView::Panel::LEAGUE, PreparationView::Panel::LEAGUE};
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(view->GetCurrentPanel(), PreparationView::Panel::LEAGUE);
    EXPECT_TRUE(Button("League")->IsSelected());
    EXPECT_FALSE(Button("Combat")->IsSelected());
}

// Selecting the tab already selected does not restart its animation.
TEST_F(PreparationViewTest, ReselectingDoesNotRestartTheAnimation) {
    auto* combat = root->Find("Bar/Combat")->GetComponent<PanelButtonUI_Selection>();
    view->OnCombatButton();
    // The opening animation ended in SetUp, so a count above zero could come just from the call
    // above. The width is read without a step, and must still be the full 0.5.
    EXPECT_EQ(combat->sequenceCount(), 0u);
    EXPECT_FLOAT_EQ(combat->GetCurrentWidthPercent(), 0.5f);
}

// A locked tab keeps its look when panels change, until it is unlocked.
TEST_F(PreparationViewTest, ALockedTabKeepsItsLook) {
    view->LockUpgradeButton("Reach lvl 3");
    // Calling the handler goes past the locked tab's disabled Button. The panel changes all the
    // same, which shows that the current panel and the look of its tab are kept apart.
    view->OnUpgradeButton();
    EXPECT_EQ(view->GetCurrentPanel(), PreparationView::Panel::UPGRADE);
    EXPECT_FALSE(Button("Upgrade")->IsSelected());
    EXPECT_TRUE(Locked("Upgrade"));
    EXPECT_FALSE(root->Find("Bar/Upgrade/Frame/Icon")->activeSelf());
    // The combat tab, no longer the panel shown, is deselected.
    EXPECT_FALSE(Button("Combat")->IsSelected());

    view->UnlockUpgradeButton();
    EXPECT_FALSE(Locked("Upgrade"));
    EXPECT_TRUE(root->Find("Bar/Upgrade/Frame/Icon")->activeSelf());
    EXPECT_TRUE(root->Find("Bar/Upgrade/Frame")->GetComponent<platform::Button>()->interactable());
    // The current panel is already UPGRADE, so this call changes no panel, yet it must give the
    // unlocked tab its selected look.
    view->OnUpgradeButton();
    EXPECT_TRUE(Button("Upgrade")->IsSelected());
}

// In the shipped menu, a tap on a locked tab's lock floats "Coming soon" from that tab: the two
// placeholders, and the league tab when the remote switch turns the leagues off.
TEST(PreparationMenuTest, ATapOnALockedTabFloatsComingSoon) {
    test::TestWorld tw;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Tick. The switch has to be in place before the scene loads.
    std::ofstream(tw.dataDir() / "remote_config.json") << R"({"Leaderboard": "0"})";
    tw.world().store().SetInt("TutoUseBlocks", 1);
    tw.world().remoteConfig().Tick();
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step();
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    tw.StepSeconds(0.5f);
    platform::Node* bar = PreparationView::Instance(tw.world())->node()->Find("TabBar");
    ASSERT_NE(bar, nullptr);
    // The texts are children of this shared container and not of the tab, so where one came from
    // has to be told by its position.
    const platform::RectTransform* feedbacks = UIFeedbacksView::Instance(tw.world())->GetContainer();
    for (const char* tab : {"LockedTab0", "LockedTab1", "LeagueButton"}) {
        SCOPED_TRACE(tab);
        const platform::Node* lock = bar->Find(std::string(tab) + "/Locked");
        ASSERT_NE(lock, nullptr);
        ASSERT_TRUE(lock->activeInHierarchy());
        const platform::Rect area = lock->GetComponent<platform::RectTransform>()->screenRect();
        tw.Click(area.center());
        const std::vector<TextUIFeedback*> texts =
            feedbacks->node()->GetComponentsInChildren<TextUIFeedback>();
        // Exactly one text: the one from the previous tab must be gone, or it would be counted
        // here.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->GetText()->text(), "Coming soon");
        // Half the lock's width to either side of its centre means the text stands over this lock
        // and not over a neighbour's.
        EXPECT_NEAR(texts[0]->node()->position().x, area.center().x, area.width / 2) << "from the tab";
        tw.StepSeconds(3.0f);  // the text floats away before the next tap
    }
}

// The content check names a tab whose lock has no Button to take the tap, and only that one.
TEST(PreparationMenuTest, TheCheckNamesALockWithoutAButton) {
    // Not valid JSON until BUTTON is replaced. The marker follows the Image component directly, so
    // a replacement that adds a component has to bring its own comma.
    const std::string tab = R"({"name": "Tab", "components": [{"type": "RectTransform"},
        {"type": "PanelButtonUI", "m_LockedContainer": "Locked"}],
      "children": [{"name": "Locked", "components": [{"type": "RectTransform"}, {"type": "Image"}BUTTON]}]})";
    auto withButton = [&](const char* _Button) {
        std::string text = tab;
        return text.replace(text.find("BUTTON"), 6, _Button);
    };
    // The two prefabs differ in nothing but the Button, so comparing the whole list of lines below
    // also proves that the tappable one is not reported.
    const test::TempContent content({{"prefabs/bare.json", withButton("")},
                                     {"prefabs/tappable.json", withButton(R"(, {"type": "Button"})")}});
    EXPECT_EQ(
        platform::CheckContent(content.dir()).lines(),
        std::vector<std::string>{"content/prefabs/bare.json: Tab:PanelButtonUI.m_LockedContainer: names "
                                 "Locked, which has no Button: a tap on the locked tab would do nothing"});
}

// SaveManager is part of the document because the test asks for its instance in this world. The
// vibration toggle is the one switch wired up.
constexpr const char* kSettingsDocument = R"({"name": "Root", "children": [
    {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "VibrationManager"}]},
    {"name": "Settings", "components": [{"type": "RectTransform"},
        {"type": "SettingsPopup", "m_Group": "Settings:CanvasGroup", "m_VibrationToggle": "Settings/Switch:Toggle"},
        {"type": "CanvasGroup"}],
     "children": [{"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]}]}]})";

// Creating and opening the popup leaves the stored setting alone; flipping the switch stores it.
TEST(SettingsPopupTest, OnlyAFlipStoresTheSetting) {
    // The flag stands for both the key's presence and its value: the first run starts with no key
    // and the switch off, the second with 1 stored and the switch on.
    for (const bool stored : {false, true}) {
        test::TestWorld tw;
        if (stored) {
            tw.world().store().SetInt(SaveManager::c_VibrationEnabledKey, 1);
        }
        platform::Node* root = tw.Build(kSettingsDocument);
        ASSERT_NE(root, nullptr);
        auto* popup = root->Find("Settings")->GetComponent<SettingsPopup>();
        auto* toggle = root->Find("Settings/Switch")->GetComponent<platform::Toggle>();
        popup->Show();
        tw.StepSeconds(0.5f);
        EXPECT_EQ(toggle->isOn(), stored);
        EXPECT_EQ(tw.world().store().HasKey(SaveManager::c_VibrationEnabledKey), stored);

        // With nothing stored, the flip must create the key; with 1 stored the key is there
        // already, and it is the changed value that proves the write.
        toggle->SetIsOn(!stored);
        EXPECT_EQ(SaveManager::Instance(tw.world())->IsVibrationEnabled(), !stored);
        EXPECT_TRUE(tw.world().store().HasKey(SaveManager::c_VibrationEnabledKey));
    }
}

}  // namespace
}  // namespace game
