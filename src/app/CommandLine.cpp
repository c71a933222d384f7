#include "app/CommandLine.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        size_t used = 0;
        const int width = std::stoi(text.substr(0, x), &used);
        if (used != x) {
            return false;
        }
        const std::string rest = text.substr(x + 1);
        const int height = std::stoi(rest, &used);
        if (used != rest.size() || width < 64 || height < 64 || width > 16384 || height > 16384) {
            return false;
        }
        w = width;
        h = height;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::filesystem::path DefaultContentDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        exe = std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", ec);
    }
    const std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir / "content", dir / ".." / "share" / "rigrumble" / "content"}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return dir / "content";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "rigrumble";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "rigrumble";
    }
    return std::filesystem::current_path() / "rigrumble-data";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    AppOptions& o = result.options;
    CLI::App cli{"Rig Rumble: two armed trucks, a grid of blocks, and one winner."};
    cli.set_help_flag("-h,--help", "Print this help and exit");

    std::string window;
    int frames = 0;
    std::string seedText;
    cli.add_flag("--headless", o.headless,
                 "Run without a window, as fast as the machine goes (fixed 1/60 s step)");
    auto* framesOpt =
        cli.add_option("--frames", frames, "Run this many frames, save and exit")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seedText, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save, log and analytics");
    cli.add_option("--content", o.contentDir, "Content folder (default: the one shipped with the game)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--remote-config", o.remoteConfig, "Remote configuration file")->check(CLI::ExistingFile);
    cli.add_flag("--check-content", o.checkContent, "Load and check every content file, then exit");
    cli.add_option("--screenshot", o.screenshot, "Render offscreen and write a PNG after --frames frames");
    cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    cli.add_option("--scene", o.scene, "First scene to load (default Boot)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exit = true;
        result.exitCode = kExitDone;
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exit = true;
        result.exitCode = kExitBadArguments;
        std::string what = e.what();
        if (const size_t nl = what.find('\n'); nl != std::string::npos) {
            what = what.substr(0, nl);
        }
        result.message = "rigrumble: " + what + " (see --help)";
        return result;
    }

    auto fail = [&](const std::string& message) {
        result.exit = true;
        result.exitCode = kExitBadArguments;
        result.message = "rigrumble: " + message + " (see --help)";
        return result;
    };
    if (*framesOpt) {
        o.frames = frames;
    }
    if (!seedText.empty()) {
        try {
            size_t used = 0;
            const unsigned long long v = std::stoull(seedText, &used);
            if (used != seedText.size() || v > 0xffffffffULL || seedText[0] == '-') {
                return fail("--seed: expected a whole number from 0 to 4294967295, got \"" + seedText + "\"");
            }
            o.seed = static_cast<uint32_t>(v);
            o.seedGiven = true;
        } catch (const std::exception&) {
            return fail("--seed: expected a whole number from 0 to 4294967295, got \"" + seedText + "\"");
        }
    }
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        return fail("--window: expected WxH with each side from 64 to 16384, got \"" + window + "\"");
    }
    if (o.screenshot && !o.frames) {
        return fail("--screenshot needs --frames N");
    }
    if (o.screenshot && o.screenshot->empty()) {
        return fail("--screenshot: expected a file name");
    }
    if (o.contentDir.empty()) {
        o.contentDir = DefaultContentDir(argc > 0 ? argv[0] : nullptr);
    }
    if (o.dataDir.empty()) {
        o.dataDir = DefaultDataDir();
    }
    return result;
}

}  // namespace app
