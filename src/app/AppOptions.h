#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The classes one of which leads from the first scene into the game (the content check holds the first
// scene to it): the boot scene's loader, or the match itself when the game starts on the match's scene.
inline constexpr std::string_view kGameStarters[] = {"Preload", "GameManager"};

// Everything the command line can set.
struct AppOptions {
    bool headless = false;
    // Every log line on the console, not only warnings and errors.
    bool verbose = false;
    std::optional<int> frames;
    uint32_t seed = 0;
    bool seedGiven = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> remoteConfig;
    bool checkContent = false;
    std::optional<std::filesystem::path> screenshot;
    // --audio-out FILE: with --headless, the mix rendered into a WAV file.
    std::optional<std::filesystem::path> audioOut;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    bool fullscreen = false;
    std::string scene = "Boot";
    // --autoplay N: the bot plays N whole matches (headless or in the window).
    std::optional<int> autoplay;
    // --simulate M: the balancing simulator, M players each playing `matches` matches on `threads` threads.
    std::optional<int> simulate;
    std::optional<int> threads;
    int matches = 50;
    std::filesystem::path outDir = ".";
    bool outGiven = false;
    // --record FILE: the run's start and every input event, written at exit.
    std::optional<std::filesystem::path> record;
    // --replay FILE: a recorded run played again in a scratch data folder (--out DIR names it).
    std::optional<std::filesystem::path> replay;
    // --watch-content: the content is reloaded whenever a file of it changes (as F5 does).
    bool watchContent = false;
};

// Exit codes of the game.
enum ExitCode : int { kExitDone = 0, kExitRuntimeError = 1, kExitBadArguments = 2, kExitContentErrors = 3 };

}  // namespace app
