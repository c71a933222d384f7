/*
 * Turns the program's arguments into checked options, or into a message and an exit code. The
 * arguments pass four stages: CheckShape looks at their form, the CLI library sorts them into
 * strings, each value is then converted and checked, and last come the combinations that exclude
 * or need each other. The first problem ends the parse. Some checks lean on earlier ones: a scene
 * is looked up in the content folder already chosen, and a screenshot needs the frame count
 * already read.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/LogText.h"

namespace app {

namespace {

// These limits keep the later casts exact: the largest frame count still fits an int and the
// largest seed a uint32_t. They are written out again in the table below and in the help texts, so
// a change has to be made in all three places.
constexpr uint64_t kMaxFrames = 2147483647;
constexpr uint64_t kMaxSeed = 4294967295;
constexpr uint64_t kMinWindowSide = 64;
constexpr uint64_t kMaxWindowSide = 8192;
constexpr uint64_t kMaxBotMatches = 100000;
constexpr uint64_t kMaxPlayers = 100000;
constexpr uint64_t kMaxThreads = 256;
constexpr uint64_t kMaxCareer = 10000;

// The options that take a value, and what each takes, as its error lines say it.
struct ValueTakes {
    std::string_view name;
    const char* takes;
};
// An option missing from this table is treated by CheckShape as a flag without a value, and the
// "must be" errors use their entry without a null test. So every option registered with a value
// needs a line here.
constexpr ValueTakes kValueOptions[] = {
    {"--frames", "a whole number from 1 to 2147483647"},
    {"--seed", "a whole number from 0 to 4294967295"},
    {"--window", "WxH, each side a whole number from 64 to 8192"},
    {"--data-dir", "a folder"},
    {"--content", "an existing folder"},
    {"--remote-config", "an existing file"},
    {"--screenshot", "a file name"},
    {"--audio-out", "a file name"},
    {"--scene", "the name of a scene"},
    {"--autoplay", "a whole number of matches from 1 to 100000"},
    {"--simulate", "a whole number of players from 1 to 100000"},
    {"--threads", "a whole number from 1 to 256"},
    {"--matches", "a whole number of matches from 1 to 10000"},
    {"--out", "a folder"},
    {"--record", "a file name"},
    {"--replay", "an existing recording file"},
};
// A value from the command line as an error line quotes it: escaped and cut as every text from outside
// the game is in a log line, so no argument can forge a line, move the cursor or flood the console.
std::string Quoted(std::string_view value) {
    return "\"" + platform::LogText::Printable(value) + "\"";
}

// Null means a flag or an unknown name; otherwise the pointer goes into the constant table and
// stays valid for the whole run.
const ValueTakes* FindValueOption(std::string_view name) {
    for (const ValueTakes& option : kValueOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The shape of the arguments, before any value is looked at: every argument is a known option, a flag
// has no value, and an option that takes one has it (a following "--option" is not taken as a value).
// Empty when the shape is fine, else the error line.
std::string CheckShape(const CLI::App& cli, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Turns away plain words, an empty argument, a lone "-" and the bare "--", which the
        // parser would read as the end of the options.
        if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
            return "unexpected argument " + Quoted(arg) + " (see --help)";
        }
        // Only a long option can carry its value after "=": "--seed=5" gives the name "--seed",
        // while "-h=1" is looked up whole and is unknown. Without "=" the position is npos and the
        // name is the whole argument.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const CLI::Option* known = cli.get_option_no_throw(std::string(name));
        if (known == nullptr) {
            return "unknown option " + Quoted(name) + " (see --help)";
        }
        const ValueTakes* option = FindValueOption(name);
        // The option is known but not in the table, so it is a flag.
        if (option == nullptr) {
            if (equals != std::string_view::npos) {
                return std::string(name) + " takes no value";
            }
            continue;
        }
        if (equals == std::string_view::npos) {
            // Just a leading "--" marks the next argument as an option. In "--seed -5" the "-5"
            // counts as a value here and is left to the later stages.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                return std::string(name) + " needs a value: " + option->takes;
            }
            // Steps over the value, which would otherwise be judged as an argument of its own.
            ++i;
        }
    }
    return {};
}

// `text` as a whole number from `min` to `max`: digits only, no sign, no spaces.
std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or sign for an unsigned number and reports overflow as an
    // error. It stops quietly at the first other character, so `stop` must be the end: "12x" stops
    // at the "x" and is refused, "007" gives 7.
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc{} || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which is refused. `w` and `h` are written only once both sides are good, so a bad text
// leaves them as they were.
bool ParseWindowSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto width = WholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    const auto height = WholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!width || !height) {
        return false;
    }
    w = static_cast<int>(*width);
    h = static_cast<int>(*height);
    return true;
}

// The scenes of a content folder: the names of the JSON files in its "scenes" folder, sorted.
std::vector<std::string> SceneNames(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms do not throw on file system errors, so a missing or unreadable folder
    // gives an empty list and the caller can report it in its own words.
    for (std::filesystem::directory_iterator it(contentDir / "scenes", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
            // The stem drops the extension, "Boot.json" becoming "Boot", which is the form --scene
            // is compared with.
            names.push_back(it->path().stem().string());
        }
    }
    // A directory is listed in no fixed order; sorting keeps the error line the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives "Boot, Game" for those two names. They come from files on disk, so each is made printable
// before it reaches the console.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + platform::LogText::Printable(name);
    }
    return text;
}

// The data folder is worked out at run time, so the help shows the path that applies to this user
// and environment. It is the default one, even when --data-dir is given too.
std::string HelpFooter() {
    return "Exit codes: 0 done, 1 runtime error, 2 bad arguments, 3 content errors.\n"
           "Data folder (save.db, rigrumble.log, analytics.jsonl, remote_config.json): " +
           DefaultDataDir().string() +
           "\n  ($XDG_DATA_HOME/rigrumble, else ~/.local/share/rigrumble).\n"
           "Console: warnings and errors; --verbose shows every line (rigrumble.log keeps them all).\n"
           "Controls: the mouse is the finger (click to press, drag to move a piece); the keyboard types\n"
           "  into a name field (Return or Escape ends); F1 shows the debug overlay; F2 saves a report\n"
           "  (reports/<time>/ in the data folder); F5 reloads the content; close the window to quit.";
}

}  // namespace

std::filesystem::path DefaultContentDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link leads to the running executable, which also works when the game was found
    // through PATH and argv0 holds no folder. Where the link cannot be read, argv0 is the
    // fallback.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        exe = std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", ec);
    }
    const std::filesystem::path dir = exe.parent_path();
    // Two layouts are tried in order: the content beside the executable, then an installed tree,
    // where "/usr/bin/rigrumble" leads to "/usr/share/rigrumble/content".
    for (const auto& candidate : {dir / "content", dir / ".." / "share" / "rigrumble" / "content"}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            // Resolves the ".." of the second candidate, so the path reads plainly in messages.
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    // Neither folder exists. The path is returned all the same, so a caller cannot take the result
    // as proof that there is content.
    return dir / "content";
}

// A variable that is set but empty counts as unset, so the folder does not end up as a relative
// "rigrumble" path. With neither variable the data goes under the current folder. Nothing is
// created here.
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
    // Fills the shared result and returns a copy of it, so each check can end the parse with a
    // single return statement.
    const auto fail = [&](const std::string& message) {
        result.exit = true;
        result.exitCode = kExitBadArguments;
        result.message = "rigrumble: " + message;
        return result;
    };
    // "<flag> must be <what it takes>, got "<value>"<why>"
    const auto mustBe = [&](std::string_view flag, const std::string& value, const std::string& why = {}) {
        return fail(std::string(flag) + " must be " + FindValueOption(flag)->takes + ", got " +
                    Quoted(value) + why);
    };

    CLI::App cli{"Rig Rumble: two armed trucks, a grid of blocks, and one winner."};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.footer(HelpFooter());
    // Values arrive as plain text, so the checks below do the converting and word the errors, not
    // the library. The strings are bound by reference and have to outlive the call to parse.
    std::string frames, seed, window, dataDir, contentDir, remoteConfig, screenshot, scene;
    std::string autoplay, simulate, threads, matches, outDir, audioOut, record, replay;
    const auto value = [&](const char* name, std::string& into, const char* form, const char* help) {
        // The last of several wins: "--seed 1 --seed 2" gives 2 and is no error.
        return cli.add_option(name, into, help)
            ->type_name(form)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    cli.add_flag("--headless", o.headless,
                 "Run without a window, as fast as the machine goes (fixed 1/60 s step)");
    CLI::Option* framesOpt = value("--frames", frames, "N", "Run N frames (1 to 2147483647), save and exit");
    CLI::Option* seedOpt = value("--seed", seed, "S", "Seed of the random generator, 0 to 4294967295");
    CLI::Option* windowOpt =
        value("--window", window, "WxH", "Window size in pixels, each side 64 to 8192 (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    CLI::Option* screenshotOpt =
        value("--screenshot", screenshot, "FILE",
              "Render offscreen (no display needed) and write a PNG after --frames N");
    CLI::Option* audioOutOpt =
        value("--audio-out", audioOut, "FILE",
              "With --headless: render the sound mix into a 16-bit WAV file, no device");
    CLI::Option* dataDirOpt =
        value("--data-dir", dataDir, "DIR", "Folder of the save, the log and the analytics (see below)");
    CLI::Option* contentOpt =
        value("--content", contentDir, "DIR", "Content folder (default: the one shipped with the game)");
    CLI::Option* remoteOpt =
        value("--remote-config", remoteConfig, "FILE",
              "Remote configuration values (default: remote_config.json in the data folder)");
    CLI::Option* sceneOpt = value("--scene", scene, "NAME", "First scene to load (default Boot)");
    CLI::Option* autoplayOpt =
        value("--autoplay", autoplay, "N", "A bot plays N whole matches through the pointer, then exits");
    CLI::Option* simulateOpt = value("--simulate", simulate, "M",
                                     "Balancing simulator: M bot players each play a career, then a table");
    CLI::Option* threadsOpt = value("--threads", threads, "T", "Threads of --simulate (default: all cores)");
    CLI::Option* matchesOpt =
        value("--matches", matches, "K", "Matches of each --simulate career (default 50)");
    CLI::Option* outOpt = value("--out", outDir, "DIR",
                                "Folder of simulation.csv and simulation.png (default: here); with --replay, "
                                "its scratch data folder (default: a new one in the temporary folder)");
    CLI::Option* recordOpt = value("--record", record, "FILE",
                                   "Write the run's start and every input event to FILE at exit (text)");
    CLI::Option* replayOpt =
        value("--replay", replay, "FILE",
              "Play a recording again from its seed and save, in a scratch data folder (see --out)");
    cli.add_flag("--watch-content", o.watchContent,
                 "In the window: reload the content whenever one of its files changes (as F5 does)");
    cli.add_flag("--check-content", o.checkContent,
                 "Load and check every content file, print one line per problem, exit");
    cli.add_flag("--verbose", o.verbose, "Show every log line on the console, not only warnings and errors");

    // Runs before the parser, so mistakes of form get this program's own wording. It needs the
    // options registered above, since it looks each name up in `cli`.
    if (const std::string problem = CheckShape(cli, argc, argv); !problem.empty()) {
        return fail(problem);
    }
    try {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first; in the
        // other order --help would end as a bad argument.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exit = true;
        result.exitCode = kExitDone;
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        // The parser's own line may quote an argument.
        const std::string what = e.what();
        // Only the first line of the library's text is kept, so the error stays on one line.
        return fail(platform::LogText::Printable(what.substr(0, what.find('\n'))) + " (see --help)");
    }

    // An option tests true when it was given on the command line, whatever its text, so an empty
    // value still reaches its check.
    if (*framesOpt) {
        const auto n = WholeNumber(frames, 1, kMaxFrames);
        if (!n) {
            return mustBe("--frames", frames);
        }
        o.frames = static_cast<int>(*n);
    }
    if (*seedOpt) {
        const auto n = WholeNumber(seed, 0, kMaxSeed);
        if (!n) {
            return mustBe("--seed", seed);
        }
        o.seed = static_cast<uint32_t>(*n);
        // Noted apart from the value, because a given seed may equal the default one.
        o.seedGiven = true;
    }
    if (*windowOpt && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        return mustBe("--window", window);
    }
    o.windowGiven = windowOpt->count() > 0;
    // Passed to the file system calls below so that they answer false on an error and do not
    // throw. Its content is not looked at in this function.
    std::error_code ec;
    // A folder to write into: named, and not something else already.
    const auto folderProblem = [&](const std::string& dir) -> std::optional<std::string> {
        // No value means the folder is fine; an empty string means a problem that needs no reason,
        // since the quoted value already shows it; other text is the reason to add. A path that
        // does not exist yet passes.
        if (dir.empty()) {
            return std::string();
        }
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
            return std::string(" (not a folder)");
        }
        return std::nullopt;
    };
    if (*dataDirOpt) {
        if (const auto why = folderProblem(dataDir)) {
            return mustBe("--data-dir", dataDir, *why);
        }
        o.dataDir = dataDir;
    } else {
        o.dataDir = DefaultDataDir();
    }
    if (*contentOpt) {
        // Unlike the folders written into, this one must exist already. The second test only
        // chooses which reason to give.
        if (!std::filesystem::is_directory(contentDir, ec)) {
            return mustBe("--content", contentDir,
                          contentDir.empty() || !std::filesystem::exists(contentDir, ec) ? " (no such folder)"
                                                                                         : " (not a folder)");
        }
        o.contentDir = contentDir;
    } else {
        // argc can be 0, and then there is no program name to pass on. The default folder is not
        // checked for existence here.
        o.contentDir = DefaultContentDir(argc > 0 ? argv[0] : nullptr);
    }
    if (*remoteOpt) {
        // Anything that exists and is not a folder is taken here; what cannot be read as a file (a pipe,
        // a device) is ignored with a warning when the game reads it.
        if (remoteConfig.empty() || !std::filesystem::exists(remoteConfig, ec)) {
            return mustBe("--remote-config", remoteConfig, " (no such file)");
        }
        if (std::filesystem::is_directory(remoteConfig, ec)) {
            return mustBe("--remote-config", remoteConfig, " (a folder)");
        }
        o.remoteConfig = remoteConfig;
    }
    if (*screenshotOpt) {
        if (screenshot.empty()) {
            return mustBe("--screenshot", screenshot);
        }
        // Relies on --frames having been read above, as the picture is written after that many
        // frames.
        if (!o.frames) {
            return fail("--screenshot needs --frames N");
        }
        o.screenshot = screenshot;
    }
    if (*audioOutOpt) {
        if (audioOut.empty()) {
            return mustBe("--audio-out", audioOut);
        }
        if (!o.headless) {
            return fail("--audio-out needs --headless");
        }
        o.audioOut = audioOut;
    }
    if (*sceneOpt) {
        // A scene is named, never reached by a path: no separators, nothing that climbs out.
        if (scene.empty() || scene.find_first_of("/\\") != std::string::npos ||
            scene.find("..") != std::string::npos) {
            return mustBe("--scene", scene, " (a name has no \"/\", \"\\\" or \"..\")");
        }
        // Looks in the folder settled above, so --content decides which scenes are valid; this
        // block has to stay after it.
        const std::vector<std::string> scenes = SceneNames(o.contentDir);
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            return mustBe("--scene", scene,
                          scenes.empty()
                              ? " (no scenes in " + Quoted((o.contentDir / "scenes").string()) + ")"
                              : " (the scenes: " + Joined(scenes) + ")");
        }
        o.scene = scene;
    }
    // Answers true as well when the option is absent, leaving `into` without a value; false means
    // only that a given text is not a number from 1 to `max`.
    const auto count = [&](CLI::Option* opt, const std::string& text, uint64_t max,
                           std::optional<int>& into) {
        if (*opt) {
            const auto n = WholeNumber(text, 1, max);
            if (!n) {
                return false;
            }
            into = static_cast<int>(*n);
        }
        return true;
    };
    if (!count(autoplayOpt, autoplay, kMaxBotMatches, o.autoplay)) {
        return mustBe("--autoplay", autoplay);
    }
    if (!count(simulateOpt, simulate, kMaxPlayers, o.simulate)) {
        return mustBe("--simulate", simulate);
    }
    if (!count(threadsOpt, threads, kMaxThreads, o.threads)) {
        return mustBe("--threads", threads);
    }
    // Read into a local optional because the option field is a plain number with a default, which
    // is kept when --matches is absent.
    std::optional<int> career;
    if (!count(matchesOpt, matches, kMaxCareer, career)) {
        return mustBe("--matches", matches);
    }
    o.matches = career.value_or(o.matches);
    if (*outOpt) {
        if (const auto why = folderProblem(outDir)) {
            return mustBe("--out", outDir, *why);
        }
        o.outDir = outDir;
        // Lets later code tell a folder the user chose from the default one.
        o.outGiven = true;
    }
    if (*recordOpt) {
        if (record.empty() || std::filesystem::is_directory(record, ec)) {
            return mustBe("--record", record, record.empty() ? "" : " (a folder)");
        }
        // Found out now, not after a long run.
        if (const std::filesystem::path folder = std::filesystem::path(record).parent_path();
            !folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            // A bare "run.txt" has an empty parent path, meaning the current folder, and does not
            // get here; "runs/run.txt" does when "runs" is not a folder.
            return mustBe("--record", record, " (no such folder)");
        }
        o.record = record;
    }
    if (*replayOpt) {
        if (replay.empty() || !std::filesystem::exists(replay, ec)) {
            return mustBe("--replay", replay, " (no such file)");
        }
        if (std::filesystem::is_directory(replay, ec)) {
            return mustBe("--replay", replay, " (a folder)");
        }
        o.replay = replay;
    }
    if (o.replay) {
        // The recording gives the seed, the save and the first scene, and the player's data is not its.
        for (const auto& [opt, name] :
             {std::pair{seedOpt, "--seed"}, std::pair{sceneOpt, "--scene"},
              std::pair{dataDirOpt, "--data-dir"}, std::pair{autoplayOpt, "--autoplay"},
              std::pair{simulateOpt, "--simulate"}, std::pair{recordOpt, "--record"},
              std::pair{remoteOpt, "--remote-config"}}) {
            // Asks whether the option was given, not whether its field is filled: the data folder
            // always has a value by now, so testing the field would refuse every replay.
            if (*opt) {
                return fail(std::string("--replay cannot be used with ") + name +
                            " (the recording gives the seed, the save and the scene, and it plays in a "
                            "scratch folder: --out DIR)");
            }
        }
    }
    if (o.replay && o.watchContent) {
        return fail(
            "--replay cannot be used with --watch-content (a replay reloads the content where the "
            "recording did)");
    }
    // The flags and fields can be tested directly from here on, since these stay empty or false
    // unless they were asked for.
    if (o.record && o.simulate) {
        return fail("--record cannot be used with --simulate");
    }
    // A screenshot run draws offscreen, so it has no window either.
    if (o.watchContent && (o.headless || o.screenshot)) {
        return fail("--watch-content needs the window (not --headless or --screenshot)");
    }
    if (o.autoplay && o.simulate) {
        return fail("--autoplay and --simulate cannot be used together");
    }
    // --headless is already certain here, as --audio-out was refused without it above; what is
    // left are the modes that cannot go with the sound file.
    if (o.audioOut && (o.screenshot || o.simulate)) {
        return fail(std::string("--audio-out cannot be used with ") +
                    (o.screenshot ? "--screenshot" : "--simulate"));
    }
    if (o.autoplay && o.screenshot) {
        return fail("--autoplay and --screenshot cannot be used together");
    }
    // When both were given, the error names --screenshot, which itself cannot come without
    // --frames.
    if (o.simulate && (o.screenshot || o.frames)) {
        return fail(std::string("--simulate cannot be used with ") +
                    (o.screenshot ? "--screenshot" : "--frames"));
    }
    for (const auto& [opt, name] : {std::pair{threadsOpt, "--threads"}, std::pair{matchesOpt, "--matches"},
                                    std::pair{outOpt, "--out"}}) {
        // These three belong to the simulator, but --out also serves a replay: "--replay FILE
        // --out DIR" passes, while "--replay FILE --threads 4" is refused.
        if (*opt && !o.simulate && !(opt == outOpt && o.replay)) {
            return fail(std::string(name) +
                        (opt == outOpt ? " needs --simulate M or --replay FILE" : " needs --simulate M"));
        }
    }
    // Reached only when every check has passed, with the exit fields untouched since the result
    // was made.
    return result;
}

}  // namespace app
