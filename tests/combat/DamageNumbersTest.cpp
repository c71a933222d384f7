#include "combat/DamageNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/CombatTestScene.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "core/Constants.h"
#include "platform/scene/Node.h"

namespace game {
namespace {

bool Near(platform::Color _A, platform::Color _B) {
    return std::abs(_A.r - _B.r) < 0.01f && std::abs(_A.g - _B.g) < 0.01f && std::abs(_A.b - _B.b) < 0.01f;
}

platform::Color Hex(unsigned _Rgb) {
    return {static_cast<float>((_Rgb >> 16) & 0xff) / 255.0f, static_cast<float>((_Rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(_Rgb & 0xff) / 255.0f, 1.0f};
}

class DamageNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.StartFight();
        numbers = s.player()->node()->GetComponent<DamageNumbers>();
        ASSERT_NE(numbers, nullptr) << "the shipped player truck shows its numbers";
        ASSERT_NE(s.enemy()->node()->GetComponent<DamageNumbers>(), nullptr);
    }
    test::CombatTestScene s;
    DamageNumbers* numbers = nullptr;
};

// Each kind of life change raises exactly one number of its text, colour and size, over the struck
// truck only; a critical hit (the bullet's hit and its extra in one frame) shows one number of the sum.
TEST_F(DamageNumbersTest, EveryHitShowsOneNumberOfItsKind) {
    struct Case {
        const char* what;
        std::function<void(PlayerTruck&)> deal;
        std::string text;
        platform::Color color;
        float scale;
    };
    const Case cases[] = {
        {"a hit", [](PlayerTruck& t) { t.TakeDamage(12.4f); }, "12", Hex(0xffffff), 1.0f},
        {"a critical hit",
         [](PlayerTruck& t) {
             t.TakeDamage(10.0f);
             t.TakeDamage(15.0f, DamageKind::Crit);
         },
         "25", Hex(0xffc83d), 1.6f},
        {"a heal",
         [](PlayerTruck& t) {
             t.ApplyStatModifier(Constants::c_StatLife, 50.0f, ModifierType::OVERRIDE);  // shows nothing
             t.ApplyStatModifier(Constants::c_StatLife, 8.0f, ModifierType::OFFSET);
         },
         "+8", Hex(0x5ce66b), 0.9f},
    };
    for (const Case& c : cases) {
        s.tw().StepSeconds(2.0f, 0.1f);  // the last case's numbers are gone
        ASSERT_TRUE(numbers->GetShown().empty()) << c.what;
        c.deal(*s.player());
        const auto shown = numbers->GetShown();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].text, c.text) << c.what;
        EXPECT_TRUE(Near(shown[0].color, c.color)) << c.what;
        EXPECT_FLOAT_EQ(shown[0].scale, c.scale) << c.what;
        EXPECT_TRUE(s.enemy()->node()->GetComponent<DamageNumbers>()->GetShown().empty()) << c.what;
    }
}

// A burn tick shows a small number in the burn's colour when it lands, not when the burn starts.
TEST_F(DamageNumbersTest, BurnTicksShowSmallNumbers) {
    s.player()->Burn(1.0f, 0.5f, 7.0f);
    s.tw().StepSeconds(0.4f, 0.1f);
    EXPECT_TRUE(numbers->GetShown().empty());
    s.tw().StepSeconds(0.2f, 0.1f);
    const auto shown = numbers->GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "7");
    EXPECT_TRUE(Near(shown[0].color, Hex(0xff8a3d)));
    EXPECT_LT(shown[0].scale, 1.0f);
}

// A number starts above the truck, rises and fades, and goes when its time is up.
TEST_F(DamageNumbersTest, NumbersRiseFadeAndGo) {
    s.player()->TakeDamage(5.0f);
    const auto first = numbers->GetShown();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0].position.y, s.player()->GetCenter().y);
    s.tw().StepSeconds(0.7f, 0.1f);
    const auto later = numbers->GetShown();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_GT(later[0].position.y, first[0].position.y + 0.5f);
    EXPECT_LT(later[0].color.a, 0.6f);
    s.tw().StepSeconds(0.3f, 0.1f);
    EXPECT_TRUE(numbers->GetShown().empty());
}

// A burst of hits keeps at most the cap on screen, the newest ones, and builds no more number nodes.
TEST_F(DamageNumbersTest, ABurstKeepsTheCap) {
    auto numberNodes = [&] {
        size_t count = 0;
        for (const platform::Node* root : s.world().scene().roots()) {
            count += root->name() == "DamageNumber" ? 1 : 0;
        }
        return count;
    };
    for (int i = 1; i <= 40; ++i) {
        s.player()->TakeDamage(static_cast<float>(i));
        if (i % 4 == 0) {
            s.tw().Step(1, 0.016f);
        }
    }
    const auto shown = numbers->GetShown();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.back().text, "40");
    EXPECT_EQ(shown.front().text, "35");
    s.tw().Step();
    EXPECT_EQ(numberNodes(), 6u);
}

}  // namespace
}  // namespace game
