// The tutorial overlay over the round setup and over the menu's weapon popup in the shipped Game scene,
// drawn offscreen. Set RR_SHOT_DIR to a folder to keep the pictures (tuto_explain.png, tuto_action.png,
// tuto_congrats.png, tuto_buy.png, tuto_drag.png, tuto_popup.png) and look at them.
#include <gtest/gtest.h>

#include <string>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/RoundSetupScene.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoMask.h"
#include "tutorial/TutoView.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/RoundSetupView.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

// Puts the overlay over a round setup with no tutorial step driving it. Line() prepares the speech
// box and filter, the test adds masks and hands, and Shoot() lets the animations run before
// drawing. Line() clears earlier masks and hands, so it has to come before any RegisterMask or
// RegisterHand call.
class TutoViewShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = TutoView::Instance(s.tw().world());
        ASSERT_NE(view, nullptr);
        s.tw().StepSeconds(0.5f);  // the screens have faded in
    }

    // The overlay as a step leaves it: what was there before is cleared.
    void Line(const std::string& _Text, TutoCharacterStance _Stance, bool _Validation) {
        view->ClearMasks();
        view->ClearHands();
        view->SetTutoText(_Text, 560.0f, 300.0f, _Stance);
        view->EnableInputFilter(true);
        view->EnableMaskContainer(true);
        view->EnableValidationButton(_Validation);
        view->Show();
    }

    void Shoot(const char* _Name) {
        // The speech box pops in with each new line; 0.4 s lets it reach full size before the
        // picture is drawn.
        s.tw().StepSeconds(0.4f);
        test::SceneShot(s.tw(), _Name);
    }

    // Turns a world position into screen pixels with z at 0, the form in which masks and hands are
    // registered.
    platform::Vec3 ScreenOf(platform::Vec3 _World) const {
        const platform::Vec2 p = s.tw().ScreenOf(_World);
        return {p.x, p.y, 0.0f};
    }

    // Being mutable lets the const ScreenOf() call tw() on a non-const scene.
    mutable test::RoundSetupScene s;
    TutoView* view = nullptr;
};

TEST_F(TutoViewShotTest, SpeechLineInEachStance) {
    struct Case {
        TutoCharacterStance stance;
        const char* text;
        const char* shot;
    };
    const Case cases[] = {
        {TutoCharacterStance::EXPLAIN, "Welcome, driver! Blocks on your truck feed your weapons.",
         "tuto_explain.png"},
        {TutoCharacterStance::ACTION, "Drag the block onto the glowing cell!", "tuto_action.png"},
        {TutoCharacterStance::CONGRATS, "Great job! Now buy another block.", "tuto_congrats.png"},
    };
    for (const Case& c : cases) {
        // Only the EXPLAIN line shows the validation button, so the pictures cover the overlay
        // both with and without it.
        Line(c.text, c.stance, c.stance == TutoCharacterStance::EXPLAIN);
        Shoot(c.shot);
        EXPECT_EQ(view->GetTutoText(), c.text);
    }
}

TEST_F(TutoViewShotTest, MaskWithItsButtonOnTheBuyButton) {
    Line("Tap BUY to get your first block!", TutoCharacterStance::CONGRATS, false);
    platform::Button* buy = RoundSetupView::Instance(s.tw().world())->GetBuyButton();
    auto* buyRect = buy->node()->GetComponent<platform::RectTransform>();
    // Given a rectangle instead of a point, the mask sits on its centre and follows it. The size
    // is the hole's own, in canvas units, and is not taken from the button.
    TutoMask* mask = view->RegisterMask(buyRect, {500.0f, 180.0f}, true);
    ASSERT_NE(mask, nullptr);
    const platform::Vec2 centre = buyRect->screenRect().center();
    TutoHandUI* hand = view->RegisterHand({centre.x, centre.y, 0.0f});
    ASSERT_NE(hand, nullptr);
    hand->Play(platform::Vec3{centre.x - 14.0f, centre.y + 6.0f, 0.0f},
               false);  // between the label and the price
    Shoot("tuto_buy.png");
    EXPECT_TRUE(mask->GetScreenRect().Contains(buyRect->screenRect().center()));
}

TEST_F(TutoViewShotTest, TwoHolesAPieceAndACellWithAHand) {
    GridGPObject* piece = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnBoard(piece, 0);
    // A frame passes between placing the piece and reading its position for the mask and the hand.
    s.tw().Step();
    Line("Drag the block onto the glowing cell!", TutoCharacterStance::ACTION, false);
    // Line() has just switched the filter on, so this has to follow it. With the filter off, a
    // touch in a hole whose button is off reaches what lies beneath.
    view->EnableInputFilter(false);
    const platform::Vec3 from = piece->node()->position();
    const platform::Vec3 to = s.CellPos({0, 0});
    view->RegisterMask(ScreenOf(from), {250.0f, 250.0f}, false);
    view->RegisterMask(ScreenOf(to), {150.0f, 150.0f}, false);
    TutoHandUI* hand = view->RegisterHand(ScreenOf(from));
    ASSERT_NE(hand, nullptr);
    // The masks and the hand's first place are screen points, but Play gets world positions here,
    // with true as its third argument; the popup test below passes screen points and false.
    hand->Play(from, to, true, false);
    // Together with the 0.4 s in Shoot(), the picture is taken 0.7 s after Play.
    s.tw().StepSeconds(0.3f);
    Shoot("tuto_drag.png");
    EXPECT_EQ(view->GetMasks().size(), 2u);
}

// Over the weapon popup of the menu (the in-match step done): the overlay's canvas draws above it.
TEST(TutoViewMenuShotTest, MaskAndHandOnThePopupsUpgradeButton) {
    test::TestWorld tw;
    // Without this flag, set before LoadScene, the scene would start the first match instead of
    // opening the menu.
    tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    PreparationView::Instance(tw.world())->OnUpgradeButton();
    tw.StepSeconds(0.5f);
    // Each front() needs a non-empty list: the upgrade panel must have a block, and that block a
    // weapon card. Any card will do, as only its weapon data is used.
    WeaponUI* card = PreparationView::Instance(tw.world())
                         ->GetUpgradePanel()
                         ->GetBlocks()
                         .front()
                         ->GetWeaponUIs()
                         .front()
                         .get();
    ASSERT_NE(card, nullptr);
    WeaponPopup::Instance(tw.world())->Init(card->GetWeaponData());
    WeaponPopup::Instance(tw.world())->Show();
    tw.StepSeconds(0.5f);

    TutoView* view = TutoView::Instance(tw.world());
    // This test has no fixture, so it spells out the sequence of Line() itself: clear, set the
    // text and switches, add the mask and hand, then show.
    view->ClearMasks();
    view->ClearHands();
    view->SetTutoText("Upgrade your weapon to hit harder!", 640.0f, 260.0f, TutoCharacterStance::ACTION);
    view->EnableInputFilter(true);
    view->EnableMaskContainer(true);
    view->EnableValidationButton(false);
    auto* upgrade =
        tw.scene().Find("Canvas/WeaponPopup/Panel/Upgrade")->GetComponent<platform::RectTransform>();
    view->RegisterMask(upgrade, {440.0f, 190.0f}, true);
    const platform::Vec2 centre = upgrade->screenRect().center();
    // Half the width and a fifth of the height of the 540 x 960 screen, so (270, 192) in pixels;
    // the hand travels from there to the centre of the upgrade button.
    const platform::Vec3 start{0.5f * 540.0f, 0.2f * 960.0f, 0.0f};
    view->RegisterHand(start)->Play(start, platform::Vec3{centre.x, centre.y, 0.0f}, false, false);
    view->Show();
    tw.StepSeconds(0.9f);
    test::SceneShot(tw, "tuto_popup.png");
    // Showing the overlay must not close the popup it points at.
    EXPECT_TRUE(WeaponPopup::Instance(tw.world())->IsVisible());
}

}  // namespace
}  // namespace game
