/*
 * Saves a small offscreen frame to disk and checks both the picture and the folder around it. One
 * test decodes the written PNG pixel by pixel; the others make the save fail and compare the error
 * text and the folder's contents, so a leftover temporary file or a damaged old picture is
 * noticed.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/render/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace {

// A small offscreen frame of red whose alpha is not 255, as blending leaves it where shapes overlap.
class ScreenshotFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_Renderer = platform::SdlRenderer::CreateOffscreen({32, 16}, error);
        ASSERT_NE(m_Renderer, nullptr) << error;
        // The fill value is a raw pixel: alpha 0x4d, which is 77 of 255, then full red.
        ASSERT_EQ(SDL_FillRect(m_Renderer->surface(), nullptr, 0x4dff0000u), 0);
    }

    // The files in the folder, so a test sees that nothing (no temporary file) was left behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<platform::SdlRenderer> m_Renderer;
    test::TempDir m_Dir;
};

TEST_F(ScreenshotFileTest, ThePictureIsOpaqueAndReplacesAnOldFile) {
    const std::filesystem::path file = m_Dir / "shot.png";
    std::ofstream(file) << "an older picture";
    std::string error;
    ASSERT_TRUE(m_Renderer->SaveScreenshot(file.string(), error)) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The decoder may hand back another pixel layout, so the picture is brought to 32-bit ARGB
    // before pixels are compared as whole numbers.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 32);
    EXPECT_EQ(argb->h, 16);
    int notOpaqueRed = 0;
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row offset is added
        // before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha must have become ff with the red untouched. Counting gives one failure line
            // instead of up to 512.
            notOpaqueRed += row[x] != 0xffff0000u ? 1 : 0;
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(notOpaqueRed, 0);
}

TEST_F(ScreenshotFileTest, AFailedWriteIsOneErrorLineAndLeavesNoFile) {
    const std::filesystem::path aFile = m_Dir / "plain";
    std::ofstream(aFile) << "x";
    std::filesystem::create_directory(m_Dir / "folder");
    struct Case {
        std::string target;
        const char* reason;
    };
    // The first two targets exist but are no regular files; the third goes through a file as if it
    // were a folder, and the fourth through a folder that does not exist.
    for (const Case& c :
         {Case{"/dev/full", "not a regular file"}, Case{(m_Dir / "folder").string(), "not a regular file"},
          Case{(aFile / "shot.png").string(), "Not a directory"},
          Case{(m_Dir / "missing" / "shot.png").string(), "No such file or directory"}}) {
        SCOPED_TRACE(c.target);
        std::string error;
        EXPECT_FALSE(m_Renderer->SaveScreenshot(c.target, error));
        EXPECT_EQ(error, c.target + ": cannot write the screenshot (" + c.reason + ")");
        EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "plain"}));
    }
}

TEST_F(ScreenshotFileTest, AFullDiskLeavesTheOldFileAndNoPartialOne) {
    const std::filesystem::path file = m_Dir / "shot.png";
    std::ofstream(file) << "an older picture";
    // A file size limit makes writes fail past a few bytes, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; once it is
    // ignored, the write fails with "File too large" instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit drops, so the process may raise it again. A PNG's signature and header
    // chunk take 33 bytes, so 16 cannot hold any picture.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string error;
    // The result is kept and checked later, because the limit covers the whole process and has to
    // be lifted before anything else writes a file.
    const bool saved_ok = m_Renderer->SaveScreenshot(file.string(), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(error, file.string() + ": cannot write the screenshot (File too large)");
    EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});
    // The old text survives only if the save does not truncate the target before the new picture
    // is complete.
    EXPECT_EQ(test::ReadFile(file), "an older picture");
}

}  // namespace
