#include "app/ContentReloader.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayBot.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "progression/WeaponData.h"
#include "support/ContentCopy.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"

namespace {

using game::GamePhase;
using nlohmann::json;

constexpr const char* kHarpoon = "Weapons/01_harpoon";

float HarpoonDamage(platform::World& world) {
    const game::WeaponData* harpoon = world.resources().Load<game::WeaponData>(kHarpoon);
    for (const game::WeaponStat& stat : harpoon->m_Stats) {
        if (stat.m_Key == "Damage") {
            return stat.m_BaseValue;
        }
    }
    return -1.0f;
}

void SetHarpoonDamage(const test::ContentCopy& content, const json& value) {
    content.Edit(std::string(kHarpoon) + ".json", [&](json& d) {
        for (json& stat : d["m_Stats"]) {
            if (stat["m_Key"] == "Damage") {
                stat["m_BaseValue"] = value;
            }
        }
    });
}

// A designer edits a weapon's damage in the content while a match runs. The reload waits out the fight
// and swaps the content at the next round setup, where the new value is read, in the same match and the
// same scene. An edit that breaks the content keeps what is in use and names the file and the field in
// the debug overlay.
TEST(ContentReloaderTest, AnEditMidFightIsSwappedInAtTheNextRoundSetupAndABrokenOneIsKeptOut) {
    const test::ContentCopy content;
    test::TestWorld::Options options;
    options.contentDir = content.dir();
    test::TestWorld t(options);
    ASSERT_TRUE(t.LoadScene("Boot"));
    app::AutoplayBot bot(t.world());
    app::ContentReloader reloader(t.world(), "Boot", nullptr);
    const auto phase = [&]() {
        const game::FSMManager* fsm = game::FSMManager::Instance(t.world());
        return fsm != nullptr ? fsm->CurrentPhase() : GamePhase::LOADING;
    };
    const auto playUntil = [&](GamePhase wanted) {
        for (int frame = 0; frame < 20000 && phase() != wanted; ++frame) {
            bot.Tick();
            t.Step();
            reloader.AfterFrame();
        }
        return phase() == wanted;
    };
    ASSERT_TRUE(playUntil(GamePhase::ROUND_FIGHT));
    const float before = HarpoonDamage(t.world());
    const game::GameManager* match = game::GameManager::Instance(t.world());

    SetHarpoonDamage(content, before + 85.0f);
    ASSERT_TRUE(reloader.Request());
    EXPECT_TRUE(reloader.pending());
    for (int frame = 0; frame < 20000 && phase() == GamePhase::ROUND_FIGHT; ++frame) {
        bot.Tick();
        t.Step();
        reloader.AfterFrame();
        ASSERT_EQ(HarpoonDamage(t.world()), before) << "swapped mid-fight, frame " << frame;
    }
    ASSERT_TRUE(playUntil(GamePhase::ROUND_SETUP));
    EXPECT_FALSE(reloader.pending());
    EXPECT_EQ(HarpoonDamage(t.world()), before + 85.0f);
    EXPECT_EQ(game::GameManager::Instance(t.world()), match);

    SetHarpoonDamage(content, "lots");
    EXPECT_FALSE(reloader.Request());
    EXPECT_FALSE(reloader.pending());
    t.Step();
    reloader.AfterFrame();
    EXPECT_EQ(HarpoonDamage(t.world()), before + 85.0f);
    const auto& problems = platform::RenderSystem::Of(t.world()).debugOverlay().problems();
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "content/Weapons/01_harpoon.json: m_Stats[0].m_BaseValue: expected a number, got \"lots\"");
    platform::DebugOverlay& overlay = platform::RenderSystem::Of(t.world()).debugOverlay();
    EXPECT_NE(overlay.Text({}).find(problems[0]), std::string::npos);

    // F1 shows them: the overlay's ink runs on below its figures, where the problem's lines are.
    overlay.SetVisible(true);
    const std::unique_ptr<platform::SdlRenderer> picture = test::ShootPicture(t, "content_problem.png");
    ASSERT_NE(picture, nullptr);
    int ink = 0;
    for (int y = 700; y < 820; y += 2) {
        for (int x = 0; x < 540; x += 2) {
            const platform::Color pixel =
                test::PixelAt(*picture, {static_cast<float>(x), static_cast<float>(y)});
            ink += test::ColourDistance(pixel, {0.85f, 1.0f, 0.6f, 1.0f}) < 0.2f ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

}  // namespace
