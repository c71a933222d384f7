#include "app/AutoplayBot.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Subscription.h"
#include "shop/ChoiceManager.h"
#include "support/RemoveTutorial.h"
#include "support/TestWorld.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoStep_UseBlocks.h"

namespace {

// One round setup of a first match, played by the bot through the pointer: it spends the coins, leaves
// powered pieces on the grid, and presses fight before the clock runs out.
TEST(AutoplayBotTest, ARoundSetupSpendsTheCoinsOnPoweredPiecesThenFights) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Game"));
    test::RemoveTutorial(t);
    app::AutoplayBot bot(t.world());
    int drops = 0;
    game::InputManager* input = game::InputManager::Instance(t.world());
    ASSERT_NE(input, nullptr);
    const platform::Subscription moved = input->onGridObjectMoved.Subscribe(
        [&drops](game::GridGPObject*, game::ChoiceSlot*, game::GridGPSlot* cell) {
            drops += cell != nullptr ? 1 : 0;
        });
    int frames = 0;
    constexpr int kSetupFrames = 60 * 60;
    for (; frames < kSetupFrames; ++frames) {
        const game::FSMManager* fsm = game::FSMManager::Instance(t.world());
        if (frames > 0 && fsm != nullptr && fsm->CurrentPhase() == game::GamePhase::ROUND_FIGHT) {
            break;
        }
        EXPECT_FALSE(bot.Tick());
        t.Step();
    }
    EXPECT_LT(frames, kSetupFrames) << "the bot never pressed fight";
    EXPECT_GT(drops, 0);
    int powered = 0;
    for (const auto& ref : game::GridManager::Instance(t.world())->GetObjects()) {
        const game::GridGPObject* piece = ref.get();
        if (piece != nullptr && piece->IsAttachedToGrid() && !piece->GetDarkContainer()->activeSelf()) {
            ++powered;
        }
    }
    EXPECT_GT(powered, 0);
    EXPECT_FALSE(game::ChoiceManager::Instance(t.world())->CanBuy());
    EXPECT_EQ(bot.idleFrames(), 0);
}

using UseBlocks = game::TutoStep_UseBlocks::Phase;

// A fresh save's first round setup is the guided one. The bot does what the overlay shows, phase after
// phase, and nothing of its own while the step plays: one purchase in each buy phase and nothing else.
// The step leaves what it taught: a merged piece on the top left cell and another piece under it.
TEST(AutoplayBotTest, TheGuidedRoundSetupIsPlayedAsTheOverlayShows) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Game"));
    app::AutoplayBot bot(t.world());
    const game::TutoStep_UseBlocks* step = game::TutoManager::Instance(t.world())->GetUseBlocks();
    ASSERT_NE(step, nullptr);
    int bought = 0;
    const platform::Subscription buys =
        game::ChoiceManager::Instance(t.world())->onGridObjectBought.Subscribe(
            [&bought](game::GridGPObject*) { ++bought; });
    // Every drag the bot makes while the step plays is the one the hand shows, and it takes.
    int pickUps = 0;
    const platform::Subscription holds = game::InputManager::Instance(t.world())->onGridObjectHold.Subscribe(
        [&pickUps, step](game::GridGPObject*, bool _IsHold) {
            pickUps += _IsHold && step->IsPlaying() ? 1 : 0;
        });
    std::vector<UseBlocks> phases;
    bool started = false;
    for (int frame = 0; frame < 60 * 60 && !(started && !step->IsPlaying()); ++frame) {
        started = started || step->IsPlaying();
        if (step->IsPlaying() && (phases.empty() || phases.back() != step->GetPhase())) {
            phases.push_back(step->GetPhase());
        }
        bot.Tick();
        t.Step();
    }
    ASSERT_TRUE(step->IsDone()) << bot.DescribeScreen();
    EXPECT_EQ(phases, (std::vector<UseBlocks>{UseBlocks::Intro, UseBlocks::BuyFirst, UseBlocks::DragAndDrop,
                                              UseBlocks::BuySecond, UseBlocks::Merge, UseBlocks::BuyThird,
                                              UseBlocks::Combo}));
    EXPECT_EQ(bought, 3);
    EXPECT_EQ(pickUps, 3);
    const game::GridGP* grid = game::GridManager::Instance(t.world())->GetPlayerGrid();
    const auto* top = dynamic_cast<const game::GridGPObject*>(grid->GetSlot({0, 0})->GetEntity());
    const auto* under = dynamic_cast<const game::GridGPObject*>(grid->GetSlot({0, 1})->GetEntity());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(under, nullptr);
    EXPECT_NE(top, under);
    EXPECT_EQ(top->GetMergeLevel(), 1);
}

// A bot that waits on the tutorial names the step and its phase, and what the overlay shows.
TEST(AutoplayBotTest, TheScreenOfATutorialStepNamesTheStepAndPhase) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Game"));
    app::AutoplayBot bot(t.world());
    t.StepSeconds(1.0f);
    const std::string screen = bot.DescribeScreen();
    EXPECT_NE(screen.find("tutorial step \"UseBlocks\", phase Intro, overlay says \""), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("validation button up"), std::string::npos) << screen;
}

}  // namespace
