/*
 * Lets the bot play the Game scene frame by frame until the fight phase begins, then inspects the
 * grid and the shop. The bot acts first in each frame and the world steps after it. Drops are
 * counted through an event during the loop, while powered pieces are counted once at the end.
 */
#include "app/AutoplayBot.h"

#include <gtest/gtest.h>

#include "core/FSMManager.h"
#include "grid/GridGPObject.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Subscription.h"
#include "shop/ChoiceManager.h"
#include "support/TestWorld.h"

namespace {

// One round setup of a first match, played by the bot through the pointer: it spends the coins, leaves
// powered pieces on the grid, and presses fight before the clock runs out.
TEST(AutoplayBotTest, ARoundSetupSpendsTheCoinsOnPoweredPiecesThenFights) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Game"));
    app::AutoplayBot bot(t.world());
    int drops = 0;
    game::InputManager* input = game::InputManager::Instance(t.world());
    ASSERT_NE(input, nullptr);
    const platform::Subscription moved = input->onGridObjectMoved.Subscribe(
        [&drops](game::GridGPObject*, game::ChoiceSlot*, game::GridGPSlot* cell) {
            // A move that ends off the grid has no cell and is not counted.
            drops += cell != nullptr ? 1 : 0;
        });
    int frames = 0;
    constexpr int kSetupFrames = 60 * 60;
    for (; frames < kSetupFrames; ++frames) {
        const game::FSMManager* fsm = game::FSMManager::Instance(t.world());
        // The phase is read only once the world has stepped. Leaving here keeps frames below the
        // limit, which the check after the loop relies on.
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
        // A piece counts as powered when it is on the grid and its dark container is hidden.
        if (piece != nullptr && piece->IsAttachedToGrid() && !piece->GetDarkContainer()->activeSelf()) {
            ++powered;
        }
    }
    EXPECT_GT(powered, 0);
    EXPECT_FALSE(game::ChoiceManager::Instance(t.world())->CanBuy());
    EXPECT_EQ(bot.idleFrames(), 0);
}

}  // namespace
