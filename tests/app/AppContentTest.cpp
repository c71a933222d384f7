/*
 * Verifies that broken content is refused in the same way by the content check and by a real
 * start. Each case fills a temporary content folder, runs the app over it twice within the test
 * process, and compares the exit code and the first line of stderr. Several expected lines carry
 * exact columns, so the generated JSON and its expected message must change together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

using test::Repeat;

struct RefusalCase {
    const char* name;
    test::TempContent::Files files;  // added to a copy of the shipped content
    bool emptyFolder;                // start from an empty folder instead
    const char* scene;
    std::string line;  // the first line on the console
};
// GoogleTest finds this through argument-dependent lookup and prints a case by its name instead of
// dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class AppContentTest : public ::testing::TestWithParam<RefusalCase> {};

// Content the game used to crash on, hang on or start with: the check and the game's own start both
// stop with exit 3 and the same first line, naming the file.
TEST_P(AppContentTest, CheckAndStartStopWithTheSameLine) {
    const RefusalCase& c = GetParam();
    const test::TempContent content;
    if (!c.emptyFolder) {
        std::filesystem::copy(
            test::ContentDir(), content.dir(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Written after the copy, so that a case's file wins over a shipped one at the same path.
    for (const auto& [path, text] : c.files) {
        content.Write(path, text);
    }
    const test::TempDir data;
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "--check-content" : "start");
        app::AppOptions options;
        options.checkContent = check;
        options.headless = true;
        // Bounds a run that wrongly gets past the content errors, so that it ends and fails on its
        // exit code.
        options.frames = 1;
        options.contentDir = content.dir();
        options.dataDir = data.path();
        options.scene = c.scene;
        ::testing::internal::CaptureStderr();
        const int exit = app::Run(options);
        const std::string console = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, app::kExitContentErrors);
        // Without a newline, find returns npos and substr takes the whole output.
        EXPECT_EQ(console.substr(0, console.find('\n')), c.line);
    }
}

// Must stay above kRefusalCases: both are initialized at run time in the order they are written,
// and the table copies this string.
const std::string kFault = "prefabs/content_fault.json";

// The text before the fields is a single line of 56 characters, so the fields start at column 57;
// changing it shifts the columns expected below.
std::string Renderer(const std::string& fields) {
    return R"({"name": "F", "components": [{"type": "SpriteRenderer", )" + fields + "}]}";
}

// The columns follow from the text. 1e999 comes after 56 + 18 characters, so at 75. The lists
// start at level 4, inside an object, an array and an object, so the 254th opens level 257 at
// column 66 + 254 = 320. Each child node adds 27 characters and two levels: 128 of them make 256
// levels in 3456 characters, and the next brace is at 3457. The outside scene's file is written
// where its name leads, so the refusal is about its place, not its absence.
const RefusalCase kRefusalCases[] = {
    {"NumberBeyondDoubleRange",
     {{kFault, Renderer(R"("m_SortingOrder": 1e999)")}},
     false,
     "Boot",
     "content/prefabs/content_fault.json: line 1, column 75: number overflow parsing '1e999'"},
    {"DeepListsInAField",
     {{kFault, Renderer(R"("m_Size": )" + Repeat("[", 65000) + Repeat("]", 65000))}},
     false,
     "Boot",
     "content/prefabs/content_fault.json: line 1, column 320: nested deeper than 256 levels"},
    {"DeepChildNodes",
     {{kFault, Repeat(R"({"name": "N", "children": [)", 12500) + Repeat("]}", 12500)}},
     false,
     "Boot",
     "content/prefabs/content_fault.json: line 1, column 3457: nested deeper than 256 levels"},
    {"HugePicture",
     {{"sprites/content_fault.svg",
       "<svg xmlns='http://www.w3.org/2000/svg' width='16000' height='16000'></svg>"}},
     false,
     "Boot",
     "content/sprites/content_fault.svg: 16000x16000 pixels, more than the 2048x2048 a sprite may be"},
    {"BrokenSortingLayers",
     {{"SortingLayers.json", R"(["Default", "UI")"}},
     false,
     "Boot",
     "content/SortingLayers.json: line 1, column 17: syntax error while parsing array - unexpected end of "
     "input; "
     "expected ']'"},
    {"UnknownSortingLayer",
     {{kFault, Renderer(R"("m_SortingLayerName": "Nowhere")")}},
     false,
     "Boot",
     "content/prefabs/content_fault.json: F:SpriteRenderer.m_SortingLayerName: unknown sorting layer "
     "\"Nowhere\" "
     "(content/SortingLayers.json has Background, Default, Truck, Grid, Pieces, Bullets, Effects, UI)"},
    {"FirstSceneLeadsNowhere",
     {{"scenes/Boot.json", R"({"roots": [{"name": "Title"}]})"}},
     false,
     "Boot",
     "content/scenes/Boot.json: the scene the game starts with holds no Preload or GameManager: it would "
     "show "
     "and never lead into the game"},
    {"EmptyFolder", {}, true, "Boot", "missing scene \"Boot\" (no file content/scenes/Boot.json)"},
    {"SceneOutsideTheFolder",
     {{"../outside/x.json", R"({"roots": []})"}},
     false,
     "../../outside/x",
     "\"../../outside/x\" is not a scene inside the content folder"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AppContentTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
