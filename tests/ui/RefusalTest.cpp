// Taps that cannot act, in the shipped Game scene: each floats its reason once from the control, shakes
// the control and changes nothing a player keeps (coins, the board, gems, parts, levels). Set
// RR_SHOT_DIR to a folder to keep the pictures (refused_buy.png, refused_upgrade.png,
// locked_weapon_popup.png) and look at them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "effects/ShakeUI.h"
#include "grid/GridManager.h"
#include "grid/RoundSetupScene.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceSlot.h"
#include "shop/CurrencyManager.h"
#include "shop/TextUIFeedback.h"
#include "shop/UIFeedbacksView.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/RoundSetupView.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

// The Game scene on the screen a refusal happens on: the first round setup, or the menu with its
// upgrade panel open (first tutorial step done, level 0, so some weapons are still locked).
struct Screen {
    // Exactly one of these two is set, by the constructor, and tw() picks whichever it is. The
    // rest of the struct goes through tw() or world() and need not know which.
    std::unique_ptr<test::RoundSetupScene> match;
    std::unique_ptr<test::TestWorld> menuWorld;

    explicit Screen(bool _InMatch) {
        if (_InMatch) {
            match = std::make_unique<test::RoundSetupScene>();
            match->tw().StepSeconds(0.5f);
            return;
        }
        menuWorld = std::make_unique<test::TestWorld>();
        // Stored before the scene loads, since the stored step decides which phase the game opens
        // in.
        menuWorld->world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        // A constructor cannot use ASSERT_ macros, which return from a void function, so a failure
        // here is recorded and the test goes on.
        EXPECT_TRUE(menuWorld->LoadScene("Game"));
        menuWorld->StepSeconds(0.5f);
        EXPECT_EQ(FSMManager::Instance(world())->CurrentPhase(), GamePhase::PREPARATION);
        PreparationView::Instance(world())->OnUpgradeButton();
        menuWorld->StepSeconds(0.5f);
    }
    // In the constructor's menu branch this already works: match is still null there, and
    // menuWorld is set before the first call to world().
    test::TestWorld& tw() { return match ? match->tw() : *menuWorld; }
    platform::World& world() { return tw().world(); }

    // A press and a release in the middle of a widget, as a finger gives it.
    void Tap(const platform::Node& _Node) {
        // The point is taken once, so press and release land on the same spot even if the widget
        // moves in between. The step between them gives the press a frame of its own. The step
        // after the release lets the tap act before the caller looks.
        const platform::Vec2 at = _Node.GetComponent<platform::RectTransform>()->screenRect().center();
        tw().PointerDown(at);
        tw().Step();
        tw().PointerUp(at);
        tw().Step();
    }
    WeaponData* FirstWeapon(bool _Unlocked) {
        // Takes the manager's own order, so repeated calls give the same weapon as long as no
        // unlock state changes. The test cases rely on this: they look the weapon up once to
        // arrange the screen and again to build the text. Null when no weapon matches.
        for (WeaponData* weapon : WeaponManager::Instance(world())->GetRawWeapons()) {
            if (weapon->IsUnlocked(world()) == _Unlocked) {
                return weapon;
            }
        }
        return nullptr;
    }
    // Opens the popup of the first unlocked weapon, with these shards and gems.
    platform::Node* UpgradeButtonWith(int _Shards, int _Gems) {
        // Needs at least one unlocked weapon, as the result is used without a check.
        WeaponData* weapon = FirstWeapon(true);
        // Shards and gems are stored before the popup opens, so that it opens on these amounts.
        world().store().SetInt(weapon->m_Key + std::string(SaveManager::c_ShardCountSuffixKey), _Shards);
        world().store().SetInt("SoftCurrency", _Gems);
        WeaponManager::Instance(world())->OnWeaponButton(weapon);
        tw().StepSeconds(0.3f);
        return tw().scene().Find("Canvas/WeaponPopup/Panel/Upgrade");
    }
    std::vector<TextUIFeedback*> Feedbacks() {
        return UIFeedbacksView::Instance(world())
            ->GetContainer()
            ->node()
            ->GetComponentsInChildren<TextUIFeedback>();
    }
};

// Everything a refused tap must leave as it was.
std::vector<int> Kept(Screen& _S) {
    // The values stand in a fixed order, so a failed comparison can be read by index. In the menu
    // the first weapon's level, shards and unlock state are at 5, 6 and 7; in a match the three
    // board slots take those places and the weapon moves to 8, 9 and 10. Compare just lists taken
    // from the same screen.
    platform::World& w = _S.world();
    const CurrencyManager* currencies = CurrencyManager::Instance(w);
    std::vector<int> kept{
        currencies->GetCurrency(GameCurrencyType::InLevel), currencies->GetCurrency(GameCurrencyType::Soft),
        currencies->GetCurrency(GameCurrencyType::XP),
        w.store().GetInt(std::string(SaveManager::c_PlayerKey) + std::string(SaveManager::c_LevelSuffix), 0),
        static_cast<int>(GridManager::Instance(w)->GetObjects().size())};
    if (_S.match) {
        for (int i = 0; i < 3; ++i) {
            kept.push_back(_S.match->boardSlot(i)->IsBusy() ? 1 : 0);
        }
    }
    for (const WeaponData* weapon : WeaponManager::Instance(w)->GetRawWeapons()) {
        kept.push_back(weapon->GetLevel(w));
        kept.push_back(weapon->GetShardCount(w));
        kept.push_back(weapon->IsUnlocked(w) ? 1 : 0);
    }
    return kept;
}

// The test runs arrange before text, so text may read a state that arrange has set up, such as the
// stored shards. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct RefusalCase {
    const char* name;
    bool inMatch;
    // Brings the screen to the refusal and gives the control the player taps.
    std::function<platform::Node*(Screen&)> arrange;
    // The floating text, given the screen (some name a number from the content).
    std::function<std::string(Screen&)> text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RefusalCase& _Case, std::ostream* _Os) {
    *_Os << _Case.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, FloatsItsReasonOnceShakesTheControlAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Screen s(c.inMatch);
    // First of all, since the text, the resting place and the kept values below must describe the
    // arranged screen.
    platform::Node* control = c.arrange(s);
    ASSERT_NE(control, nullptr);
    const std::string expected = c.text(s);
    // Taken before the tap: once the shake runs, the position is no longer the resting one.
    const platform::Vec2 rest = control->GetComponent<platform::RectTransform>()->anchoredPosition();
    const std::vector<int> before = Kept(s);
    // Arranging must not float a text of its own, or the single text expected after the tap could
    // be the wrong one.
    ASSERT_TRUE(s.Feedbacks().empty());

    s.Tap(*control);
    const std::vector<TextUIFeedback*> floating = s.Feedbacks();
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_EQ(floating.front()->GetText()->text(), expected);
    // The shake is looked up on the tapped node itself, so each control in the cases needs its own
    // ShakeUI.
    const ShakeUI* shake = control->GetComponent<ShakeUI>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_NE(control->GetComponent<platform::RectTransform>()->anchoredPosition().x, rest.x) << "mid-shake";
    EXPECT_EQ(Kept(s), before);

    // The text floats away and goes; the control settles exactly where it stood.
    s.tw().StepSeconds(1.5f);
    // One and a half seconds outlasts both the text and the shake.
    EXPECT_TRUE(s.Feedbacks().empty());
    EXPECT_FALSE(shake->IsPlaying());
    EXPECT_EQ(control->GetComponent<platform::RectTransform>()->anchoredPosition().x, rest.x);
    // Compared a second time to catch a change that comes late, while the text floats or the
    // control settles.
    EXPECT_EQ(Kept(s), before);
}

platform::Node* BuyButton(Screen& _S) {
    return RoundSetupView::Instance(_S.world())->GetBuyButton()->node();
}

INSTANTIATE_TEST_SUITE_P(
    Taps, RefusalTest,
    ::testing::Values(
        RefusalCase{"BuyWithTooFewCoins", true,
                    [](Screen& _S) {
                        // Has to leave fewer coins than a buy costs, so the figure depends on the
                        // coins the round opens with.
                        CurrencyManager::Instance(_S.world())->SpendCurrency(GameCurrencyType::InLevel, 210);
                        return BuyButton(_S);
                    },
                    [](Screen&) { return std::string("Not enough coins"); }},
        RefusalCase{"BuyOnAFullBoard", true,
                    [](Screen& _S) {
                        // One buy for each of the three board slots. The coins left are checked
                        // too, so that a changed price or opening sum shows up here and not as a
                        // puzzling text later.
                        for (int i = 0; i < 3; ++i) {
                            _S.match->ClickBuy();
                        }
                        EXPECT_EQ(_S.match->coins(), 100);
                        return BuyButton(_S);
                    },
                    [](Screen&) { return std::string("Board full"); }},
        RefusalCase{"UpgradeWithoutTheParts", false,
                    [](Screen& _S) { return _S.UpgradeButtonWith(1, 100000); },
                    [](Screen& _S) {
                        // One part is already held, hence the - 1: a goal of 10 gives "Need 9 more
                        // parts". The 100000 gems keep the price from being the reason.
                        const WeaponData* weapon = _S.FirstWeapon(true);
                        return "Need " + std::to_string(weapon->GetShardGoal(_S.world()) - 1) + " more parts";
                    }},
        RefusalCase{"UpgradeWithoutTheGems", false,
                    [](Screen& _S) {
                        // Exactly the parts needed, so that gems are all that is short. With 1 gem
                        // in hand, a price of 50 gives "Need 49 more gems".
                        const WeaponData* weapon = _S.FirstWeapon(true);
                        return _S.UpgradeButtonWith(weapon->GetShardGoal(_S.world()), 1);
                    },
                    [](Screen& _S) {
                        const WeaponData* weapon = _S.FirstWeapon(true);
                        return "Need " + std::to_string(weapon->GetSCPrice(_S.world()) - 1) + " more gems";
                    }},
        RefusalCase{"LockedWeaponCard", false,
                    [](Screen& _S) -> platform::Node* {
                        const WeaponData* weapon = _S.FirstWeapon(false);
                        EXPECT_NE(weapon, nullptr) << "a level-0 player has locked weapons";
                        WeaponUI* card =
                            PreparationView::Instance(_S.world())->GetUpgradePanel()->GetWeaponUI(weapon);
                        // A missing card is passed on as null and reported by the test's own check
                        // of the control.
                        return card != nullptr ? card->node() : nullptr;
                    },
                    [](Screen& _S) {
                        // m_UnlockLevel counts from zero and the player sees levels from one: a
                        // stored 2 reads "Unlocks at level 3".
                        return "Unlocks at level " + std::to_string(_S.FirstWeapon(false)->m_UnlockLevel + 1);
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& _Info) { return std::string(_Info.param.name); });

// White ink of a text inside its own box on the picture.
int InkIn(const platform::SdlRenderer& _Picture, const platform::Rect& _Box) {
    // Samples the box at steps of one pixel and counts those close to white. A box of 200 by 40
    // gives 8000 samples, so the 400 the tests ask for is a twentieth of it. An empty box gives 0.
    int ink = 0;
    for (float y = _Box.y; y < _Box.y + _Box.height; y += 1.0f) {
        for (float x = _Box.x; x < _Box.x + _Box.width; x += 1.0f) {
            ink += test::ColourDistance(test::PixelAt(_Picture, {x, y}), platform::Color::White()) < 0.25f
                       ? 1
                       : 0;
        }
    }
    return ink;
}

// The box of the component's own node, so for a feedback it is the rectangle of the floating text
// itself.
platform::Rect BoxOf(const platform::Component& _Component) {
    return _Component.GetComponent<platform::RectTransform>()->screenRect();
}

TEST(RefusalShotTest, ARefusedBuyAndARefusedUpgradeFloatTheirTextOverTheShakingButton) {
    Screen match(true);
    CurrencyManager::Instance(match.world())->SpendCurrency(GameCurrencyType::InLevel, 220);
    match.Tap(*BuyButton(match));
    // Long enough for the text to be on its way and short enough for the button to be still
    // shaking, which is checked before the picture is taken.
    match.tw().StepSeconds(0.25f);
    ASSERT_EQ(match.Feedbacks().size(), 1u);
    const TextUIFeedback* text = match.Feedbacks().front();
    ASSERT_TRUE(BuyButton(match)->GetComponent<ShakeUI>()->IsPlaying());
    auto picture = test::ShootPicture(match.tw(), "refused_buy.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(InkIn(*picture, BoxOf(*text)), 400) << "\"Not enough coins\" drawn in its box";

    // The match world is still alive here. Managers and views are looked up by world, so the two
    // screens do not mix.
    Screen menu(false);
    // All the parts and no gems, so the refusal names the gems.
    menu.Tap(*menu.UpgradeButtonWith(menu.FirstWeapon(true)->GetShardGoal(menu.world()), 0));
    menu.tw().StepSeconds(0.25f);
    ASSERT_EQ(menu.Feedbacks().size(), 1u);
    picture = test::ShootPicture(menu.tw(), "refused_upgrade.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(InkIn(*picture, BoxOf(*menu.Feedbacks().front())), 400)
        << "\"Need N more gems\" drawn in its box";
}

TEST(RefusalShotTest, ALockedWeaponsPopupShowsItsLockAndUnlockLevelAndNoPrice) {
    Screen s(false);
    WeaponData* locked = s.FirstWeapon(false);
    ASSERT_NE(locked, nullptr);
    WeaponManager::Instance(s.world())->OnWeaponButton(locked);
    s.tw().StepSeconds(0.5f);
    const WeaponPopup* popup = WeaponPopup::Instance(s.world());
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_TRUE(popup->IsLockShown());
    EXPECT_EQ(popup->GetLockedText(), "Unlocks at level " + std::to_string(locked->m_UnlockLevel + 1));
    // Hidden altogether rather than disabled, so no price can be read beside the lock.
    EXPECT_FALSE(popup->GetUpgradeButton()->node()->activeInHierarchy()) << "no price to pay";
    const auto picture = test::ShootPicture(s.tw(), "locked_weapon_popup.png");
    ASSERT_NE(picture, nullptr);
    const platform::Node* label = s.tw().scene().Find("Canvas/WeaponPopup/Panel/Locked/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(InkIn(*picture, label->GetComponent<platform::RectTransform>()->screenRect()), 400);

    // An unlocked weapon's popup has its price again and no lock.
    WeaponManager::Instance(s.world())->OnWeaponButton(s.FirstWeapon(true));
    // No step has run since the popup was given the unlocked weapon, so it must have refilled
    // itself within that call. The popup was never closed either: the lock of the previous weapon
    // has to be cleared.
    EXPECT_FALSE(popup->IsLockShown());
    EXPECT_TRUE(popup->GetUpgradeButton()->node()->activeInHierarchy());
}

// A typed name with a character the fonts cannot draw: the name field floats why, over the menu.
TEST(RefusalShotTest, ARefusedNameFloatsItsTextFromTheNameField) {
    // Sets up its own world instead of a Screen, because Screen opens the upgrade panel and the
    // name field is on the combat panel.
    test::TestWorld tw;
    tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    // The three escaped bytes form one character in UTF-8. The name goes straight to the handler
    // for an edited name, without focusing or typing into the field.
    PlayerManager::Instance(tw.world())->OnPseudoEdited("Ace\xE4\xB8\xAD");
    tw.StepSeconds(0.25f);
    const std::vector<TextUIFeedback*> floating = UIFeedbacksView::Instance(tw.world())
                                                      ->GetContainer()
                                                      ->node()
                                                      ->GetComponentsInChildren<TextUIFeedback>();
    ASSERT_EQ(floating.size(), 1u);
    // Compared with the manager's own constant, so rewording the refusal needs no change here.
    EXPECT_EQ(floating.front()->GetText()->text(), PlayerManager::c_UnshownPseudoRefusal);
    auto picture = test::ShootPicture(tw, "refused_name.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(InkIn(*picture, BoxOf(*floating.front())), 400) << "the refusal drawn in its box";
}

}  // namespace
}  // namespace game
