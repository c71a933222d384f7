/*
 * Plays the guided first round setup with taps and drags and checks the phases from Intro to End:
 * buy a piece, place it, merge a second into it and chain a third below. The fixture's helpers act
 * on the scene, then step some frames so that the guide has reacted before the next check. Phases
 * are reached only by playing through the earlier ones, so the order of the helper calls matters.
 * While the step plays, the tests expect taps, drags, selling and the back key to be restricted;
 * once it ends, they expect all of that to work again.
 */
#include <gtest/gtest.h>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/RoundSetupScene.h"
#include "match/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ChoiceItem.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoMask.h"
#include "tutorial/TutoStep_UseBlocks.h"
#include "tutorial/TutoView.h"
#include "ui/PopupBackKey.h"
#include "ui/RoundSetupView.h"
#include "ui/SettingsPopup.h"

namespace {

using game::TutoStep_UseBlocks;
using Phase = game::TutoStep_UseBlocks::Phase;
using platform::Vec2;
using platform::Vec3;

// A fresh player's first round setup with the guide on, played by pointer input only.
class TutoStepUseBlocksTest : public ::testing::Test {
protected:
    // With Keep the guide is already playing when a test body begins, so the tests start in
    // Phase::Intro without loading anything themselves.
    TutoStepUseBlocksTest() : s(test::RoundSetupScene::Tutorial::Keep) {}

    TutoStep_UseBlocks* step() const { return game::TutoManager::Instance(s.world())->GetUseBlocks(); }
    Phase phase() const { return step()->GetPhase(); }
    game::TutoView* view() const { return game::TutoView::Instance(s.world()); }
    bool paused() const { return game::GameManager::Instance(s.world())->IsPaused(); }

    void Tap(Vec2 _Screen) {
        s.tw().Click(_Screen);
        s.tw().Step(2);
    }
    void TapValidation() {
        Tap(view()
                ->GetValidationButton()
                ->node()
                ->GetComponent<platform::RectTransform>()
                ->screenRect()
                .center());
    }
    // The hole whose button is on: the buy button's.
    void TapBuyMask() {
        // The masks are read afresh on each call because the set changes with the phase. Only the
        // first one with its button on is tapped, so one call makes at most one purchase.
        for (const auto& mask : view()->GetMasks()) {
            if (mask && mask->IsButtonEnabled()) {
                Tap(mask->GetScreenRect().center());
                return;
            }
        }
        // Reached when every mask has its button off, as in the merge phase; the phase number
        // tells where the guide stood.
        ADD_FAILURE() << "no mask takes a tap in phase " << static_cast<int>(phase());
    }
    Vec2 BuyButtonCentre() const {
        const platform::Button* buy = game::RoundSetupView::Instance(s.world())->GetBuyButton();
        return buy->node()->GetComponent<platform::RectTransform>()->screenRect().center();
    }
    game::PopupBackKey* BackKey() { return s.tw().scene().FindObjectOfType<game::PopupBackKey>(); }
    // The settings popup, shown and faded in.
    game::SettingsPopup* OpenSettings() {
        // Show() is called directly, which opens the popup even while the input filter keeps taps
        // from the controls beneath.
        game::SettingsPopup* popup = game::SettingsPopup::Instance(s.world());
        popup->Show();
        s.tw().StepSeconds(0.5f);
        return popup;
    }
    void DragPiece(const game::GridGPObject* _Piece, Vec3 _To) {
        // The start point is the piece's position at the time of the call, so a piece that was
        // sent back is picked up from where it rests now. The 30 frames leave time for it to
        // settle before the caller checks its slot.
        s.Drag(_Piece->node()->position(), _To);
        s.tw().Step(30);
    }

    test::RoundSetupScene s;
};

TEST_F(TutoStepUseBlocksTest, GuidesThroughBuyPlaceMergeAndChainThenTheSetupGoesOn) {
    ASSERT_TRUE(step()->IsPlaying());
    EXPECT_EQ(phase(), Phase::Intro);
    EXPECT_TRUE(view()->IsVisible());
    EXPECT_TRUE(view()->IsValidationButtonEnabled());
    EXPECT_TRUE(view()->IsInputFilterEnabled());

    // The round timer runs for half a second, then the game waits for the player.
    const float timeAtStart = game::GameManager::Instance(s.world())->GetRemTime();
    // The two waits bracket the pause: 0.4 s is still short of the half second, and 0.4 + 0.2 =
    // 0.6 s is past it.
    s.tw().StepSeconds(0.4f);
    EXPECT_FALSE(paused());
    EXPECT_LT(game::GameManager::Instance(s.world())->GetRemTime(), timeAtStart);
    s.tw().StepSeconds(0.2f);
    EXPECT_TRUE(paused());
    // The reference for the clock: it must still have exactly this value in the combo phase and
    // drop below it once the guide has ended.
    const float frozen = game::GameManager::Instance(s.world())->GetRemTime();

    // The buy button under the filter does nothing before the guide asks for it.
    const int coinsAtStart = s.coins();
    Tap(BuyButtonCentre());
    EXPECT_EQ(phase(), Phase::Intro);
    EXPECT_EQ(s.coins(), coinsAtStart);

    TapValidation();
    ASSERT_EQ(phase(), Phase::BuyFirst);
    EXPECT_FALSE(view()->IsValidationButtonEnabled());
    // The mask's button takes this tap itself and nothing reaches the buy button beneath, so the
    // purchase checked below is the guide's answer to the mask.
    TapBuyMask();
    ASSERT_EQ(phase(), Phase::DragAndDrop);
    game::GridGPObject* first = step()->GetFirstObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(step()->GetSlot(), s.cell({0, 0}));
    EXPECT_EQ(view()->GetMasks().size(), 2u);
    EXPECT_EQ(view()->GetHands().size(), 1u);
    EXPECT_LT(s.coins(), coinsAtStart);

    // A drop anywhere but the lit cell, or on the sell zone, sends the piece back.
    const int coinsAfterBuy = s.coins();
    DragPiece(first, s.PointerForMainBlockOn(first, {1, 1}));
    EXPECT_FALSE(first->IsAttachedToGrid());
    DragPiece(first, s.SellPos());
    EXPECT_FALSE(first->IsAttachedToGrid());
    EXPECT_EQ(s.coins(), coinsAfterBuy) << "sold during the guide";
    EXPECT_EQ(phase(), Phase::DragAndDrop);

    // The same kind of drag as the refused one, now aimed at the cell that GetSlot() named.
    // Attaching the piece is enough to move the guide on; no tap is needed.
    DragPiece(first, s.PointerForMainBlockOn(first, {0, 0}));
    ASSERT_EQ(first->GetGridSlot(), s.cell({0, 0}));
    ASSERT_EQ(phase(), Phase::BuySecond);

    TapBuyMask();
    ASSERT_EQ(phase(), Phase::Merge);
    game::GridGPObject* second = step()->GetSecondObject();
    ASSERT_NE(second, nullptr);

    // In the merge phase a tap buys nothing and moves nothing on; the first piece stays put.
    const int coinsBeforeMerge = s.coins();
    // With all mask buttons off, the holes no longer stand in for the buy button, so neither of
    // the two taps below can buy a piece.
    for (const auto& mask : view()->GetMasks()) {
        EXPECT_FALSE(mask->IsButtonEnabled());
    }
    Tap(BuyButtonCentre());
    Tap(view()->GetMasks().front()->GetScreenRect().center());
    EXPECT_EQ(phase(), Phase::Merge);
    EXPECT_EQ(s.coins(), coinsBeforeMerge);
    DragPiece(first, s.CellPos({1, 0}));
    EXPECT_EQ(first->GetGridSlot(), s.cell({0, 0})) << "only the second piece may be picked up";

    // Dropping the second piece on the first one's position merges them. The first stays on the
    // grid with the raised level, which is why the chain below is still worked out from it.
    const int bulletsBefore = first->GetMergeLevel();
    DragPiece(second, first->node()->position());
    ASSERT_EQ(phase(), Phase::BuyThird);
    EXPECT_GT(first->GetMergeLevel(), bulletsBefore);

    TapBuyMask();
    ASSERT_EQ(phase(), Phase::Combo);
    game::GridGPObject* third = step()->GetThirdObject();
    ASSERT_NE(third, nullptr);
    // The target of the chain is found through the BOTTOM link of the first piece's main block,
    // not as a fixed cell. A slot without a neighbour there would give no target, hence the null
    // check.
    game::GridGPSlot* below = first->GetMainBlock()->GetSlot()->GetLink(game::GridDirection::BOTTOM);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(step()->GetSlot(), below);
    // Three purchases and two accepted drops later the pause still holds: frames were stepped all
    // along, but the remaining time has not moved.
    EXPECT_EQ(s.world().time().scale(), 0.0f);
    EXPECT_EQ(game::GameManager::Instance(s.world())->GetRemTime(), frozen);

    DragPiece(third, below->node()->position());
    EXPECT_EQ(third->GetGridSlot(), below);
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_EQ(phase(), Phase::End);
    EXPECT_TRUE(step()->IsDone());
    // This flag is what makes the next launch open on the menu.
    EXPECT_EQ(s.world().store().GetInt("TutoUseBlocks", 0), 1);
    EXPECT_FALSE(game::TutoManager::Instance(s.world())->IsPlayingTuto());
    // The back key closes popups again.
    ASSERT_TRUE(OpenSettings()->IsVisible());
    EXPECT_TRUE(BackKey()->CloseTopPopup());

    // The round setup goes on: the clock runs, the buy button buys, selling is back.
    EXPECT_FALSE(paused());
    s.tw().StepSeconds(0.5f);
    EXPECT_FALSE(view()->IsVisible());
    EXPECT_LT(game::GameManager::Instance(s.world())->GetRemTime(), frozen);
    const int coinsBeforeBuy = s.coins();
    s.ClickBuy();
    s.tw().Step(2);
    EXPECT_LT(s.coins(), coinsBeforeBuy);
    const int coinsBeforeSell = s.coins();
    // The sell zone sent the first piece back during the guide; the same drop now pays coins.
    DragPiece(third, s.SellPos());
    EXPECT_GT(s.coins(), coinsBeforeSell);
    EXPECT_EQ(game::FSMManager::Instance(s.world())->CurrentPhase(), game::GamePhase::ROUND_SETUP);

    // The next round setup has no guide.
    s.ClickFight();
    game::FSMManager* fsm = game::FSMManager::Instance(s.world());
    // Both loops are capped at 20000 frames, so they end even if the phase never changes.
    for (int i = 0; i < 20000 && fsm->CurrentPhase() != game::GamePhase::ROUND_FIGHT; ++i) {
        s.tw().Step();
    }
    // ROUND_ENDING comes between the fight and the next setup, so it is waited through as well;
    // the loop stops at whatever phase follows.
    for (int i = 0; i < 20000 && (fsm->CurrentPhase() == game::GamePhase::ROUND_FIGHT ||
                                  fsm->CurrentPhase() == game::GamePhase::ROUND_ENDING);
         ++i) {
        s.tw().Step();
    }
    ASSERT_EQ(fsm->CurrentPhase(), game::GamePhase::ROUND_SETUP);
    // A full second is longer than the 0.6 s after which the guide had paused the first setup, so
    // a second guide would show by now.
    s.tw().StepSeconds(1.0f);
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(view()->IsVisible());
}

TEST_F(TutoStepUseBlocksTest, TheBackKeyClosesNoPopupWhileTheGuidePlays) {
    ASSERT_TRUE(step()->IsPlaying());
    game::SettingsPopup* popup = OpenSettings();
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_FALSE(BackKey()->CloseTopPopup());
    // OpenSettings gives the popup half a second to fade in; the same wait here would reveal one
    // that had begun to fade out.
    s.tw().StepSeconds(0.5f);
    EXPECT_TRUE(popup->IsVisible());
}

TEST_F(TutoStepUseBlocksTest, APieceOnTheGridCannotBeMovedAwayWhileTheGuideAsksToBuy) {
    // Intro, BuyFirst and DragAndDrop are played through to reach BuySecond, the phase in which a
    // piece lies on the grid while the guide waits for a tap.
    TapValidation();
    TapBuyMask();
    game::GridGPObject* first = step()->GetFirstObject();
    ASSERT_NE(first, nullptr);
    DragPiece(first, s.PointerForMainBlockOn(first, {0, 0}));
    ASSERT_EQ(phase(), Phase::BuySecond);
    DragPiece(first, s.PointerForMainBlockOn(first, {1, 1}));
    EXPECT_EQ(first->GetGridSlot(), s.cell({0, 0}));
}

}  // namespace
