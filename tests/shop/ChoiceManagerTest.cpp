// Buying on the shipped Game scene, through the round-setup view's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridManager.h"
#include "grid/RoundSetupScene.h"
#include "match/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "progression/WeaponManager.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceManager.h"
#include "shop/ChoiceSlot.h"
#include "shop/CurrencyManager.h"
#include "ui/RoundSetupView.h"

namespace game {
namespace {

// Drives the shop through a scene fixture that clicks buy and fight, drags pieces and reads the
// coin balance. A purchase passes from the click to ChoiceManager, which takes the price, puts a
// piece on one of the three board slots and raises onGridObjectBought. The tests watch both
// conditions for buying, a free slot and enough coins, and check what a fight leaves in place.
// Each test builds its own fixture, so balance and board never carry over from another test.
class ChoiceManagerTest : public ::testing::Test {
protected:
    int BoardCount() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            n += s.boardSlot(i)->IsBusy() ? 1 : 0;
        }
        return n;
    }
    bool BuyInteractable() const {
        return RoundSetupView::Instance(s.world())->GetBuyButton()->interactable();
    }
    // Call this only for a filled slot, since the item is dereferenced without a check.
    GridGPObject* OnBoard(int i) const {
        return s.boardSlot(i)->GetChoiceItem()->node()->GetComponent<GridGPObject>();
    }

    test::RoundSetupScene s;
};

TEST_F(ChoiceManagerTest, RoundZeroPaysForFivePiecesAndAFullBoardRefusesTheFourth) {
    std::vector<GridGPObject*> bought;
    // The handler writes to bought by reference, so the vector is declared first and is destroyed
    // after the handle.
    auto subscription = ChoiceManager::Instance(s.world())->onGridObjectBought.Subscribe(
        [&](GridGPObject* piece) { bought.push_back(piece); });
    EXPECT_EQ(s.coins(), 250);
    EXPECT_EQ(RoundSetupView::Instance(s.world())->GetBuyNeedText(), "50");
    for (int i = 0; i < 3; ++i) {
        s.ClickBuy();
    }
    EXPECT_EQ(BoardCount(), 3);
    // Three purchases at 50 take 250 down to 100, so money is not what blocks the fourth.
    EXPECT_EQ(s.coins(), 100);
    EXPECT_FALSE(BuyInteractable()) << "the board is full";
    // Calling the handler directly goes past the greyed button, which shows that the manager
    // itself refuses when the board is full.
    ChoiceManager::Instance(s.world())->OnBuyButton();
    EXPECT_EQ(s.coins(), 100);
    // Fatal on a mismatch, because the loop below indexes three entries.
    ASSERT_EQ(bought.size(), 3u);
    // Bought pieces fill the slots in order, at half size, lit; until the tutorial's step is done
    // every one is the tutorial family's first kind.
    for (int i = 0; i < 3; ++i) {
        GridGPObject* piece = OnBoard(i);
        EXPECT_EQ(piece, bought[static_cast<size_t>(i)]);
        EXPECT_EQ(piece->GetData()->m_Key, "blocks_single");
        EXPECT_EQ(piece->node()->localScale(), (platform::Vec3{0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(piece->GetMergeLevel(), 0);
        EXPECT_FALSE(piece->GetDarkContainer()->activeSelf());
    }

    // A drop that frees a slot gives the button back.
    s.Drag(s.SlotPos(0), s.CellPos({0, 0}));
    EXPECT_TRUE(BuyInteractable());
    s.ClickBuy();
    EXPECT_EQ(s.coins(), 50);
    s.Drag(s.SlotPos(1), s.CellPos({2, 0}));
    s.ClickBuy();
    EXPECT_EQ(s.coins(), 0) << "exactly the price left: the purchase goes through";
    EXPECT_EQ(bought.size(), 5u);
    s.Drag(s.SlotPos(2), s.CellPos({4, 0}));
    // A slot is free here, so the grey button can only come from the empty balance, the reverse of
    // the full board above.
    EXPECT_TRUE(s.board()->HasFreeSlot());
    EXPECT_FALSE(BuyInteractable()) << "no coins left";
    s.ClickBuy();
    EXPECT_EQ(bought.size(), 5u);
}

TEST_F(ChoiceManagerTest, CoinsLeftCarryOverAndEachLaterRoundAddsItsGrant) {
    // Leaves 250 - 220 = 30 coins, below the price of 50.
    CurrencyManager::Instance(s.world())->SpendCurrency(GameCurrencyType::InLevel, 220);
    s.ClickBuy();  // 30 coins: not enough
    EXPECT_EQ(BoardCount(), 0);
    GridGPObject* leftOver = s.MakePiece("Grid/Sets/Blocks/single");
    // Slot 0 stays empty, so the later check on slot 1 also shows that pieces are not shifted
    // forward between rounds.
    s.PlaceOnBoard(leftOver, 1);
    s.ClickFight();
    EXPECT_EQ(FSMManager::Instance(s.world())->CurrentPhase(), GamePhase::ROUND_FIGHT);
    EXPECT_FALSE(s.board()->node()->activeSelf());
    EXPECT_FALSE(RoundSetupView::Instance(s.world())->IsVisible());
    // Ends the fight at once; the phase change takes further frames, hence the stepping loop.
    GameManager::Instance(s.world())->GetEnemyTruck()->Die();
    while (FSMManager::Instance(s.world())->CurrentPhase() != GamePhase::ROUND_SETUP) {
        s.tw().Step();
    }
    // The 30 coins carried over plus 250 added by the next setup.
    EXPECT_EQ(s.coins(), 280);
    EXPECT_TRUE(s.board()->node()->activeSelf());
    EXPECT_EQ(s.boardSlot(1)->GetChoiceItem(), leftOver->GetChoiceItem()) << "pieces stay on the board";
    EXPECT_TRUE(RoundSetupView::Instance(s.world())->IsVisible());
}

TEST_F(ChoiceManagerTest, ThePlayersDeckIsMountedOnTheTrucksSlotsAtGameStart) {
    const auto& deck = WeaponManager::Instance(s.world())->GetPlayerDeck();
    const auto& slots = GameManager::Instance(s.world())->GetPlayerTruck()->GetWeaponSlots();
    ASSERT_EQ(deck.size(), 3u);
    ASSERT_EQ(slots.size(), 3u);
    // The deck only supplies the count: the loop checks that each slot holds a weapon parented to
    // it, not which weapon it is.
    for (size_t i = 0; i < deck.size(); ++i) {
        ASSERT_TRUE(slots[i]->IsBusy()) << i;
        EXPECT_EQ(slots[i]->GetWeapon()->node()->parent(), slots[i]->node());
    }
}

TEST_F(ChoiceManagerTest, TheSellPriceReadsAsAPlainInteger) {
    // Four digits are enough to expose a thousands separator or a shortened form.
    s.board()->SetSellPrice(1000);
    EXPECT_EQ(s.board()->GetSellPriceText()->text(), "1000");
}

TEST_F(ChoiceManagerTest, HidingTheButtonsKeepsTheirStateAndAGreyBuyLeavesFightUsable) {
    RoundSetupView* view = RoundSetupView::Instance(s.world());
    view->RefreshBuyButton(false, "50");
    EXPECT_FALSE(view->GetBuyButton()->IsInteractable());
    EXPECT_TRUE(view->GetFightButton()->IsInteractable());
    view->EnableButtons(false);
    EXPECT_FALSE(view->GetBuyButton()->node()->activeInHierarchy());
    EXPECT_FALSE(view->GetFightButton()->node()->activeInHierarchy());
    EXPECT_TRUE(view->IsVisible()) << "the screen itself stays";
    view->EnableButtons(true);
    // Showing the buttons again must not undo the refusal set by RefreshBuyButton, or a purchase
    // would look possible.
    EXPECT_FALSE(view->GetBuyButton()->IsInteractable());
    EXPECT_TRUE(view->GetFightButton()->IsInteractable());
    view->SetButtonsInteractable(false);
    EXPECT_FALSE(view->GetFightButton()->IsInteractable());
}

}  // namespace
}  // namespace game
