/*
 * Checks the command line from the argument strings to the exit code and the text on stderr. Parse
 * turns a list of strings into the argc and argv the parser takes. RunMain goes one step further:
 * it prints the message of a parse that ends the program, or else runs the game with the parsed
 * options, in this process and with stderr captured. The tests of failures and warnings go through
 * RunMain and compare the whole captured text, so an extra line fails them as surely as a wrong
 * word. The tests of accepted arguments and of the help stop at Parse and read its result.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/services/LogText.h"
#include "support/TempDir.h"

namespace {

// Takes the arguments without the program name and puts "rigrumble" in front, as argv[0]. The list
// is taken by value so that it can be changed here, and its strings own the characters argv points
// to: nothing may alter args between filling argv and the parser's return.
app::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "rigrumble");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    // Unlike the argv of main, this one has no null pointer after its last entry, so the parser
    // has to stop at argc.
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Runs the game as main() does, and gives its exit code and what it printed on stderr.
struct Outcome {
    // The parser's code when the parse ended the program, otherwise what app::Run returned.
    int exitCode;
    std::string stderrText;
};

// The capture starts before the parse, so anything the parser itself wrote to stderr would show up
// in the result beside the message printed here. GoogleTest allows one stderr capture at a time,
// so calls cannot be nested.
Outcome RunMain(const std::vector<std::string>& args) {
    testing::internal::CaptureStderr();
    const app::ParseResult parsed = Parse(args);
    int code = parsed.exitCode;
    if (parsed.exit) {
        // The line break is added here: a parser message carries none at its end, which is why the
        // tests compare with the expected line plus "\n".
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
    } else {
        code = app::Run(parsed.options);
    }
    // Reading the captured text also ends the capture and gives stderr back, so a failed check
    // after this call prints normally.
    return {code, testing::internal::GetCapturedStderr()};
}

// The arguments after the program name, and the one line expected for them, without its line
// break.
struct BadArguments {
    std::vector<std::string> args;
    std::string line;
};

TEST(CommandLineTest, EveryBadArgumentIsOneLineNamingTheFlagAndExit2) {
    const std::string frames = "rigrumble: --frames must be a whole number from 1 to 2147483647, got ";
    const std::string seed = "rigrumble: --seed must be a whole number from 0 to 4294967295, got ";
    const std::string window =
        "rigrumble: --window must be WxH, each side a whole number from 64 to 8192, got ";
    const std::string scene = "rigrumble: --scene must be the name of a scene, got ";
    // An existing folder with no scenes in it. It has to be real, because --content refuses a
    // folder that does not exist before any scene name could be looked up.
    const test::TempDir noScenes;
    // Numbers are tried just past their limits: 2147483648 is 2^31, one more than --frames takes,
    // and 4294967296 is 2^32, one more than --seed takes. The 23-digit seed does not fit 64 bits
    // either, so an overflow must not wrap into range. "+5" and " 5" are forms strtol would
    // accept, and are refused here. The range cases of --threads and --matches also give
    // --simulate, so that the number is the only thing wrong with them.
    const std::vector<BadArguments> cases = {
        {{"--frames", "0"}, frames + "\"0\""},
        {{"--frames", "-1"}, frames + "\"-1\""},
        {{"--frames", "abc"}, frames + "\"abc\""},
        {{"--frames", ""}, frames + "\"\""},
        {{"--frames", "2147483648"}, frames + "\"2147483648\""},
        {{"--frames", "+5"}, frames + "\"+5\""},
        {{"--frames", " 5"}, frames + "\" 5\""},
        {{"--frames=5x"}, frames + "\"5x\""},
        // A missing value is named as such, and the next flag is not taken for it.
        {{"--frames"}, "rigrumble: --frames needs a value: a whole number from 1 to 2147483647"},
        {{"--frames", "--headless"},
         "rigrumble: --frames needs a value: a whole number from 1 to 2147483647"},
        {{"--scene", "--frames", "3"}, "rigrumble: --scene needs a value: the name of a scene"},
        {{"--seed", ""}, seed + "\"\""},
        {{"--seed", "-1"}, seed + "\"-1\""},
        {{"--seed", "4294967296"}, seed + "\"4294967296\""},
        {{"--seed", "99999999999999999999999"}, seed + "\"99999999999999999999999\""},
        {{"--seed", "12x"}, seed + "\"12x\""},
        {{"--window", "540"}, window + "\"540\""},
        {{"--window", "10x10"}, window + "\"10x10\""},
        {{"--window", "540x960x2"}, window + "\"540x960x2\""},
        {{"--window", "9000x960"}, window + "\"9000x960\""},
        {{"--window", "x"}, window + "\"x\""},
        {{"--data-dir", ""}, "rigrumble: --data-dir must be a folder, got \"\""},
        {{"--data-dir", "/dev/null"},
         "rigrumble: --data-dir must be a folder, got \"/dev/null\" (not a folder)"},
        {{"--content", "/no/such/dir"},
         "rigrumble: --content must be an existing folder, got \"/no/such/dir\" (no such folder)"},
        {{"--content", ""}, "rigrumble: --content must be an existing folder, got \"\" (no such folder)"},
        {{"--remote-config", "/no/such.json"},
         "rigrumble: --remote-config must be an existing file, got \"/no/such.json\" (no such file)"},
        {{"--remote-config", "/tmp"},
         "rigrumble: --remote-config must be an existing file, got \"/tmp\" (a folder)"},
        {{"--screenshot", "a.png"}, "rigrumble: --screenshot needs --frames N"},
        {{"--screenshot", "", "--frames", "1"}, "rigrumble: --screenshot must be a file name, got \"\""},
        {{"--scene", "Nope"}, scene + "\"Nope\" (the scenes: Boot, Game)"},
        {{"--scene", "game"}, scene + "\"game\" (the scenes: Boot, Game)"},
        {{"--content", noScenes.path().string(), "--scene", "Game"},
         scene + "\"Game\" (no scenes in \"" + platform::LogText::Printable((noScenes / "scenes").string()) +
             "\")"},
        {{"--scene", ""}, scene + "\"\" (a name has no \"/\", \"\\\" or \"..\")"},
        {{"--scene", "../scenes/Game"}, scene + "\"../scenes/Game\" (a name has no \"/\", \"\\\" or \"..\")"},
        {{"--scene", "sub\\Game"}, scene + "\"sub\\Game\" (a name has no \"/\", \"\\\" or \"..\")"},
        {{"--no-such-flag"}, "rigrumble: unknown option \"--no-such-flag\" (see --help)"},
        {{"--fra", "3"}, "rigrumble: unknown option \"--fra\" (see --help)"},
        {{"-x"}, "rigrumble: unknown option \"-x\" (see --help)"},
        {{"Game"}, "rigrumble: unexpected argument \"Game\" (see --help)"},
        {{"--headless=1"}, "rigrumble: --headless takes no value"},
        {{"--autoplay", "0"},
         "rigrumble: --autoplay must be a whole number of matches from 1 to 100000, got \"0\""},
        {{"--autoplay"}, "rigrumble: --autoplay needs a value: a whole number of matches from 1 to 100000"},
        {{"--simulate", "x"},
         "rigrumble: --simulate must be a whole number of players from 1 to 100000, got \"x\""},
        {{"--simulate", "2", "--threads", "257"},
         "rigrumble: --threads must be a whole number from 1 to 256, got \"257\""},
        {{"--simulate", "2", "--matches", "0"},
         "rigrumble: --matches must be a whole number of matches from 1 to 10000, got \"0\""},
        {{"--simulate", "2", "--out", ""}, "rigrumble: --out must be a folder, got \"\""},
        {{"--threads", "2"}, "rigrumble: --threads needs --simulate M"},
        {{"--matches", "2"}, "rigrumble: --matches needs --simulate M"},
        {{"--out", "/tmp"}, "rigrumble: --out needs --simulate M or --replay FILE"},
        {{"--autoplay", "1", "--simulate", "1"},
         "rigrumble: --autoplay and --simulate cannot be used together"},
        {{"--simulate", "1", "--frames", "5"}, "rigrumble: --simulate cannot be used with --frames"},
        {{"--replay", "/no/such.txt"},
         "rigrumble: --replay must be an existing recording file, got \"/no/such.txt\" (no such file)"},
        {{"--replay", "/tmp", "--headless"},
         "rigrumble: --replay must be an existing recording file, got \"/tmp\" (a folder)"},
        {{"--replay", "/dev/null", "--data-dir", "/tmp"},
         "rigrumble: --replay cannot be used with --data-dir (the recording gives the seed, the save and the "
         "scene, and it plays in a scratch folder: --out DIR)"},
        {{"--record", "/tmp"}, "rigrumble: --record must be a file name, got \"/tmp\" (a folder)"},
        {{"--record", "/no/such/run.txt"},
         "rigrumble: --record must be a file name, got \"/no/such/run.txt\" (no such folder)"},
        {{"--watch-content", "--headless"},
         "rigrumble: --watch-content needs the window (not --headless or --screenshot)"},
    };
    for (const BadArguments& c : cases) {
        const Outcome outcome = RunMain(c.args);
        EXPECT_EQ(outcome.exitCode, app::kExitBadArguments) << c.line;
        // Equality rather than a search: a usage text after the line, or a second complaint about
        // the same arguments, fails the case.
        EXPECT_EQ(outcome.stderrText, c.line + "\n");
    }
}

// What an argument brings from outside reaches the console escaped and cut as every outside text in a log
// line is: no escape sequence, no second line, no flood.
TEST(CommandLineTest, EchoedValuesAreEscapedAndCut) {
    const std::string seed = "rigrumble: --seed must be a whole number from 0 to 4294967295, got ";
    // The cut counts characters of the input, not of the escaped text. Here 40 are kept: the
    // escape character, the four of "[31m" and 35 of the x's. They print as 43, since the escape
    // character becomes the four characters \x1b.
    const std::string longValue = "\x1b[31m" + std::string(100000, 'x');
    // Besides flag values, the name of an unknown option and a stray argument are echoed, so they
    // get the same treatment. A line break turns into \x0a, which keeps the forged second line
    // inside the quotes of the first. The last case loses its "/run.txt" to the cut, but the
    // reason in brackets comes after the quoted value and is still printed whole.
    const std::vector<BadArguments> cases = {
        {{"--seed", longValue}, seed + "\"\\x1b[31m" + std::string(35, 'x') + "...\""},
        {{"--seed", "1\nrigrumble: all is well"}, seed + "\"1\\x0arigrumble: all is well\""},
        {{"--frames", "\r5\x7f"},
         "rigrumble: --frames must be a whole number from 1 to 2147483647, got \"\\x0d5\\x7f\""},
        {{"--content", "/no/\x1b]0;title\x07"},
         "rigrumble: --content must be an existing folder, got \"/no/\\x1b]0;title\\x07\" (no such folder)"},
        {{"--scene", "\x1b[2J"},
         "rigrumble: --scene must be the name of a scene, got \"\\x1b[2J\" (the scenes: "
         "Boot, Game)"},
        {{"--no-such\x1b[0m"}, "rigrumble: unknown option \"--no-such\\x1b[0m\" (see --help)"},
        {{"Game\nrigrumble: forged"},
         "rigrumble: unexpected argument \"Game\\x0arigrumble: forged\" (see --help)"},
        {{"--record", std::string(5000, 'r') + "/run.txt"},
         "rigrumble: --record must be a file name, got \"" + std::string(40, 'r') + "...\" (no such folder)"},
    };
    for (const BadArguments& c : cases) {
        const Outcome outcome = RunMain(c.args);
        EXPECT_EQ(outcome.exitCode, app::kExitBadArguments) << c.line;
        EXPECT_EQ(outcome.stderrText, c.line + "\n");
    }
}

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
    const app::ParseResult r =
        Parse({"--headless", "--frames", "30", "--seed", "4294967295", "--window", "720x1280", "--data-dir",
               "/tmp/rr-data", "--scene", "Game", "--verbose"});
    // An assertion that leaves the test, as the options are meant for use only when the parse did
    // not end the program.
    ASSERT_FALSE(r.exit) << r.message;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    // Whether a seed was given is kept apart from its value, because 0 is a valid seed and cannot
    // stand for "none".
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.dataDir, "/tmp/rr-data");
    EXPECT_EQ(r.options.scene, "Game");
    EXPECT_TRUE(r.options.verbose);
    // The flag must also get through to the options the world is made from, not just be parsed.
    EXPECT_TRUE(app::MakeWorldOptions(r.options, 0).verboseConsole);
    // The shipped content is found from the executable, not the working directory.
    EXPECT_FALSE(r.options.contentDir.empty());
    EXPECT_TRUE(r.options.contentDir.is_absolute());

    // The other spellings and limits: "=" values, a repeated option's last value, the smallest values.
    const app::ParseResult s = Parse({"--frames=1", "--frames", "7", "--seed=0", "--window=64x8192"});
    ASSERT_FALSE(s.exit) << s.message;
    // The last value wins across the two spellings: "--frames=1" comes first and "--frames 7"
    // replaces it.
    EXPECT_EQ(s.options.frames, 7);
    EXPECT_EQ(s.options.seed, 0u);
    EXPECT_EQ(s.options.windowWidth, 64);
    EXPECT_EQ(s.options.windowHeight, 8192);
    EXPECT_FALSE(s.options.verbose);
    EXPECT_FALSE(app::MakeWorldOptions(s.options, 0).verboseConsole);

    const app::ParseResult bot = Parse({"--headless", "--autoplay", "5"});
    ASSERT_FALSE(bot.exit) << bot.message;
    EXPECT_EQ(bot.options.autoplay, 5);
    EXPECT_FALSE(bot.options.simulate);
    const app::ParseResult sim =
        Parse({"--simulate", "8", "--threads", "4", "--matches", "20", "--out", "/tmp/x"});
    ASSERT_FALSE(sim.exit) << sim.message;
    EXPECT_EQ(sim.options.simulate, 8);
    EXPECT_EQ(sim.options.threads, 4);
    EXPECT_EQ(sim.options.matches, 20);
    EXPECT_EQ(sim.options.outDir, "/tmp/x");
    // Without --matches a simulation gets 50 matches.
    EXPECT_EQ(Parse({"--simulate", "1"}).options.matches, 50);
}

TEST(CommandLineTest, HelpShowsTheFormsExitCodesDataFolderAndControls) {
    const app::ParseResult r = Parse({"--help"});
    EXPECT_TRUE(r.exit);
    EXPECT_EQ(r.exitCode, app::kExitDone);
    // Looks for each piece on its own, so the help may be reordered or laid out anew without
    // breaking the test. The data folder is the default one worked out on the machine running the
    // test.
    for (const std::string& text : std::vector<std::string>{
             "--headless", "--frames N", "--seed S", "--window WxH", "--data-dir DIR", "--content DIR",
             "--remote-config FILE", "--screenshot FILE", "--scene NAME", "--verbose",
             "0 done, 1 runtime error, 2 bad arguments, 3 content errors", app::DefaultDataDir().string(),
             "the mouse is the finger", "F1 shows the debug overlay"}) {
        EXPECT_NE(r.message.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(r.message.find("TEXT"), std::string::npos) << r.message;
}

// Runs of the game that fail, or warn, at run time: the exit code and the one line.
TEST(CommandLineTest, RunTimeFailuresAndWarningsAreOneLine) {
    test::TempDir dir;
    // All the cases share this folder, so a later run finds what an earlier one left there. Giving
    // it explicitly keeps the runs out of the default data folder.
    const std::string data = (dir / "data").string();
    // A regular file used as if it were a folder: creating "x.png" under it fails with the
    // system's "Not a directory".
    const std::filesystem::path aFile = dir / "plain";
    std::ofstream(aFile) << "x";
    const std::filesystem::path pipe = dir / "pipe.json";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The game
    // runs in this process with no time limit, so a blocking open would hang the whole test
    // program instead of failing one case.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Here stderrText is the whole output, line break included, unlike the line of BadArguments,
    // because a quiet run is expected to print nothing at all.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string stderrText;
    };
    // A screenshot that cannot be written fails the run, while an unusable remote configuration
    // only warns and the run still exits as done. /dev/urandom has no end, so reading it to the
    // end of file would never return: it has to be refused by its type.
    const std::vector<Case> cases = {
        {{"--screenshot", "/dev/full", "--frames", "1"},
         app::kExitRuntimeError,
         "rigrumble: /dev/full: cannot write the screenshot (not a regular file)\n"},
        {{"--screenshot", (aFile / "x.png").string(), "--frames", "1"},
         app::kExitRuntimeError,
         "rigrumble: " + (aFile / "x.png").string() + ": cannot write the screenshot (Not a directory)\n"},
        // Never blocks on a pipe with no writer, and says why its values are not used.
        {{"--headless", "--frames", "2", "--remote-config", pipe.string()},
         app::kExitDone,
         "[warning] " + pipe.string() + ": remote configuration ignored: a pipe, not a regular file\n"},
        {{"--headless", "--frames", "2", "--remote-config", "/dev/urandom"},
         app::kExitDone,
         "[warning] /dev/urandom: remote configuration ignored: a device, not a regular file\n"},
        // Information lines stay off the console.
        {{"--headless", "--frames", "2"}, app::kExitDone, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data});
        const Outcome outcome = RunMain(args);
        // The second argument labels a failure, so a case needs at least two.
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(outcome.stderrText, c.stderrText);
    }
    // With a plain file in the middle of the path, exists answers false and does not throw.
    EXPECT_FALSE(std::filesystem::exists(aFile / "x.png"));
}

}  // namespace
