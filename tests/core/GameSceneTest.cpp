/*
 * Loads the shipped "Game" scene into a test world and checks what other code takes for granted
 * about it. One test counts the managers and screens, the other checks that the name labels do not
 * interpret markup. Both work on the real scene content, so an edit to the scene can fail them
 * without a code change.
 */
#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "effects/VibrationManager.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "match/GameManager.h"
#include "platform/ui/Text.h"
#include "progression/WeaponManager.h"
#include "shop/ChoiceManager.h"
#include "shop/CurrencyManager.h"
#include "shop/CurrencyView.h"
#include "shop/UIFeedbacksView.h"
#include "support/TestWorld.h"
#include "tutorial/TutoManager.h"
#include "ui/LoadingView.h"
#include "ui/PlayerHeaderView.h"
#include "ui/PreparationView.h"
#include "ui/RewardArrival.h"
#include "ui/RoundSetupView.h"
#include "ui/TimerView.h"
#include "ui/TruckView.h"
#include "ui/UIBinding.h"

namespace game {
namespace {

// Callers never test a singleton for none, so the shipped scene must hold exactly one of each.
template <class T>
void ExpectExactlyOne(platform::Scene& scene, const char* name) {
    // EXPECT lets the remaining types be checked after a mismatch, so one run lists them all; the
    // name tells which type it was.
    EXPECT_EQ(scene.FindObjectsOfType<T>(true).size(), 1u) << name;
}

TEST(GameSceneTest, HoldsExactlyOneOfEveryManagerAndScreen) {
    test::TestWorld tw;
    // Nothing below makes sense without the scene, so a failed load ends the test here.
    ASSERT_TRUE(tw.LoadScene("Game"));
    platform::Scene& scene = tw.scene();
    ExpectExactlyOne<SaveManager>(scene, "SaveManager");
    ExpectExactlyOne<FSMManager>(scene, "FSMManager");
    ExpectExactlyOne<GameManager>(scene, "GameManager");
    ExpectExactlyOne<VibrationManager>(scene, "VibrationManager");
    ExpectExactlyOne<TutoManager>(scene, "TutoManager");
    ExpectExactlyOne<AIManager>(scene, "AIManager");
    ExpectExactlyOne<WeaponManager>(scene, "WeaponManager");
    ExpectExactlyOne<UIBinding>(scene, "UIBinding");
    ExpectExactlyOne<GridManager>(scene, "GridManager");
    ExpectExactlyOne<InputManager>(scene, "InputManager");
    ExpectExactlyOne<ChoiceManager>(scene, "ChoiceManager");
    ExpectExactlyOne<CurrencyManager>(scene, "CurrencyManager");
    ExpectExactlyOne<RoundSetupView>(scene, "RoundSetupView");
    ExpectExactlyOne<TimerView>(scene, "TimerView");
    ExpectExactlyOne<TruckView>(scene, "TruckView");
    ExpectExactlyOne<LoadingView>(scene, "LoadingView");
    ExpectExactlyOne<PreparationView>(scene, "PreparationView");
    ExpectExactlyOne<PlayerHeaderView>(scene, "PlayerHeaderView");
    ExpectExactlyOne<CurrencyView>(scene, "CurrencyView");
    ExpectExactlyOne<UIFeedbacksView>(scene, "UIFeedbacksView");
    ExpectExactlyOne<RewardArrival>(scene, "RewardArrival");
    // The log is read after two steps, so a complaint raised while loading or in the first frames
    // is caught as well.
    tw.Step(2);
    EXPECT_FALSE(tw.Logged("more than one manager"));
}

// Names are typed by players (and drawn for opponents): the HUD shows them as they are, markup included.
TEST(GameSceneTest, TheHudShowsNamesAsTyped) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadScene("Game"));
    TruckView* view = tw.scene().FindObjectOfType<TruckView>(true);
    ASSERT_NE(view, nullptr);
    // The paths start at the TruckView's own node. Renaming or moving a label in the scene stops
    // the test at the null check, with the path in the message.
    for (const char* path : {"Player/Pseudo", "Enemy/Pseudo"}) {
        platform::Node* label = view->node()->Find(path);
        ASSERT_NE(label, nullptr) << path;
        // With rich text on, a name containing formatting tags would lose them and change its own
        // look.
        EXPECT_FALSE(label->GetComponent<platform::Text>()->richText()) << path;
    }
}

}  // namespace
}  // namespace game
