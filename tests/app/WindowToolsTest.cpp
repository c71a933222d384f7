#include "app/WindowTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SessionRecorder.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "progression/WeaponData.h"
#include "support/ContentCopy.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

void PressKey(test::TestWorld& t, app::WindowTools& tools, platform::KeyCode key) {
    t.world().input().InjectKey(key, true);
    t.Step();
    tools.AfterFrame();
    t.world().input().InjectKey(key, false);
    t.Step();
    tools.AfterFrame();
}

// F2 writes a report folder in the data folder: the recording so far (which reads back, ending at this
// frame), the last frame drawn and the log's tail; "Report saved" floats.
TEST(WindowToolsTest, F2WritesTheRecordingSoFarAScreenshotAndTheLogsTail) {
    test::TestWorld t;
    app::SessionRecorder recorder(t.world(), "Boot");
    ASSERT_TRUE(t.LoadScene("Boot"));
    std::string error;
    const auto renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::RenderSystem::Of(t.world()).Attach(renderer.get());
    app::WindowTools tools(t.world(), recorder, "Boot", false);
    t.world().logger().Info("a line before the report");
    t.Step(10);
    PressKey(t, tools, platform::KeyCode::F2);
    platform::RenderSystem::Of(t.world()).Attach(nullptr);

    EXPECT_EQ(platform::RenderSystem::Of(t.world()).debugOverlay().floated(), "Report saved");
    const fs::path reports = t.dataDir() / "reports";
    ASSERT_TRUE(fs::is_directory(reports));
    const fs::path folder = fs::directory_iterator(reports)->path();
    EXPECT_GT(fs::file_size(folder / "screenshot.png"), 1000u);
    EXPECT_NE(test::ReadFile(folder / "log.txt").find("a line before the report"), std::string::npos);
    const std::optional<platform::Recording> recording =
        platform::Recording::Parse(test::ReadFile(folder / "recording.txt"), error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->endFrame, 11);
    ASSERT_FALSE(recording->events.empty());
    EXPECT_EQ(recording->events.back().type, platform::RecordedEvent::Type::KeyDown);
    EXPECT_EQ(recording->events.back().key, platform::KeyCode::F2);
}

// A window frame on time steps exactly one frame, its jitter carried into the next; a hitch steps what
// is owed. The recording then holds a step line only where the pace changed.
TEST(WindowToolsTest, FramesOnTimeStepExactlyOneFrameAndAHitchStepsWhatIsOwed) {
    test::TestWorld t;
    app::SessionRecorder recorder(t.world(), "Boot");
    app::WindowTools tools(t.world(), recorder, "Boot", false);
    const float frame = 1.0f / 60.0f;
    std::vector<float> steps;
    for (const float elapsed : {0.0168f, 0.0165f, 0.0171f, 0.0163f, 0.05f, 0.0166f}) {
        steps.push_back(tools.Step(elapsed));
    }
    ASSERT_EQ(steps.size(), 6u);
    for (const int i : {0, 1, 2, 3, 5}) {
        EXPECT_EQ(steps[i], frame) << i;
    }
    // The hitch, and the 0.0667 s - 4 frames the frames before it left over.
    EXPECT_NEAR(steps[4], 0.05f + (0.0667f - 4.0f * frame), 1e-6f);
    int lines = 0;
    for (const platform::RecordedEvent& e : recorder.events().events()) {
        lines += e.type == platform::RecordedEvent::Type::Step ? 1 : 0;
    }
    EXPECT_EQ(lines, 3);  // one frame, the hitch, one frame again
}

// --watch-content: a file saved while the game runs is checked and swapped in without a key, within the
// watch's frames (at the boot screen, a safe point, at once).
TEST(WindowToolsTest, WatchingTheContentSwapsInAnEditWithinItsFrames) {
    const test::ContentCopy content;
    test::TestWorld::Options options;
    options.contentDir = content.dir();
    test::TestWorld t(options);
    app::SessionRecorder recorder(t.world(), "Boot");
    ASSERT_TRUE(t.LoadScene("Boot"));
    app::WindowTools tools(t.world(), recorder, "Boot", true);
    const auto damage = [&]() {
        return t.world().resources().Load<game::WeaponData>("Weapons/01_harpoon")->m_Stats[0].m_BaseValue;
    };
    const float before = damage();
    content.Edit("Weapons/01_harpoon.json",
                 [&](nlohmann::json& d) { d["m_Stats"][0]["m_BaseValue"] = before + 1; });
    for (int frame = 0; frame < app::ContentReloader::c_WatchFrames; ++frame) {
        t.Step();
        tools.AfterFrame();
    }
    EXPECT_EQ(damage(), before + 1);
    EXPECT_EQ(platform::RenderSystem::Of(t.world()).debugOverlay().floated(), "Content reloaded");
    EXPECT_NE(recorder.Snapshot().Write().find(" reload\n"), std::string::npos);
}

}  // namespace
