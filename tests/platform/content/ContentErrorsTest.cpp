/*
 * Checks the exact text of the messages that faulty content gives, along two routes. One
 * table-driven suite writes a row's files to a temporary folder, loads one of them through a test
 * world and compares the collected error lines; the other runs CheckContent over a whole folder,
 * with no test world. Both compare complete lists, so a reworded message, a shifted column, a
 * changed order or one extra line fails a row. The tables are namespace-scope objects built at
 * start-up in the order they are written, so the strings and helpers they use must stay above
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentTestClasses.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace contenttest;

namespace {

using Files = test::TempContent::Files;
using test::TempContent;

// The "%s" is a marker for Prefab() to replace, not a printf format. The names matter to the
// expected lines: the root "P" starts each location, and the child "Body" is the one node a
// reference can find, so "Body" resolves while "Body/Nope" and "Nope" do not.
const std::string kPrefabShell = R"({"name": "P", "components": [%s], "children": [{"name": "Body"}]})";

// Takes the inside of the "components" list without its brackets, so a case can pass one object or
// several separated by commas, as ReferenceOfTheWrongClass does with a CtOther followed by a
// CtTarget.
std::string Prefab(const std::string& components) {
    std::string text = kPrefabShell;
    // The 2 is the length of "%s". The search runs before the insertion, so a "%s" within
    // `components` would stay as it is. If the shell lost its marker, find would give npos and
    // replace would throw std::out_of_range while the tables are being built.
    text.replace(text.find("%s"), 2, components);
    return text;
}

// One fault and the single line it must give. A row with no expected line does not fit here, since
// the test wraps `line` in a list of exactly one; sound content is covered by the CheckCase rows
// further down.
struct ErrorCase {
    // Also becomes the last part of the test's name, so it must be unique within its table and
    // hold only letters, digits and underscores, which GoogleTest demands of parameter names.
    const char* name;
    Files files;
    const char* load;  // "prefabs/..." is instantiated, anything else loaded as a CtItem
    std::string line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing row would be shown as a dump of the struct's bytes instead of
// its name.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own. It exists to tie the parameter type to the test body, which runs for
// two tables: the ordinary faults under the prefix Cases and the extreme inputs under Hostile.
class ContentErrorLineTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrorLineTest, GivesItsOneLine) {
    const ErrorCase& c = GetParam();
    TempContent content(c.files);
    // The folder is filled before the world is made on it, and because `content` is declared first
    // it is also destroyed last, after the world that reads from it.
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    auto& resources = tw.world().resources();
    const std::string load = c.load;
    if (load.starts_with("prefabs/")) {
        // The result of LoadPrefab is passed straight on, also for rows such as DeepChildNodes
        // whose JSON does not parse. So these rows also cover instantiating after a failed load,
        // which must add no second line.
        platform::Instantiate(resources.LoadPrefab(load), tw.scene());
    } else {
        // The class asked for is CtItem whatever the file says. LoadedAsTheWrongClass depends on
        // this: its file is a sound CtLeague, and the fault arises only from loading it as a
        // CtItem.
        resources.Load<CtItem>(load);
    }
    // Compares the whole list rather than searching it, so a follow-up error caused by the first
    // fault, or the same fault reported twice, fails the row as well.
    EXPECT_EQ(resources.errors().lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(tw.Logged(c.line));  // the running game logs what it finds
}

// Locations name the place as closely as it is known: "m_Stats[1].m_BaseValue" counts entries from
// 0, "P/Body" is a node, "P:CtTarget" a component, and "P.components[0]" a component whose class
// is unknown. Lines and columns count from 1: in BadJson the third line is two spaces, "m_Price"
// in quotes, a colon, a space and "1,,", which puts the second comma in column 16. The values 1e39
// and 1e20 parse as doubles but do not fit a float (about 3.4e38) or a 64-bit integer, hence
// "expected a number" for a value that is one.
const ErrorCase kErrorCases[] = {
    {"BadJson",
     {{"Gear/tesla.json", "{\n  \"type\": \"CtItem\",\n  \"m_Price\": 1,,\n}"}},
     "Gear/tesla",
     "content/Gear/tesla.json: line 3, column 16: syntax error while parsing object key - unexpected ','; "
     "expected string literal"},
    {"WrongKind",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Stats": [{"m_BaseValue": 1}, {"m_BaseValue": "x"}]})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Stats[1].m_BaseValue: expected a number, got \"x\""},
    {"WrongKindInteger",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": 2.5})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Price: expected an integer, got 2.5"},
    {"EnumName",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Currency": "Gold"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Currency: expected a CtCurrency: one of XP, LeaguePoint, Soft, InLevel, got "
     "\"Gold\""},
    {"UnknownAssetClass",
     {{"Gear/tesla.json", R"({"type": "CtItm", "m_Price": 1})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: type: unknown asset class \"CtItm\""},
    {"UnknownComponentClass",
     {{"prefabs/p.json", Prefab(R"({"type": "CtOthr"})")}},
     "prefabs/p",
     "content/prefabs/p.json: P.components[0].type: unknown component class \"CtOthr\""},
    {"UnknownFieldNearMiss",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Stats": [{"m_BaseValu": 1}]})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Stats[0].m_BaseValu: unknown field (did you mean \"m_BaseValue\"?)"},
    {"UnknownFieldOnANode",
     {{"prefabs/p.json", R"({"name": "P", "children": [{"name": "Body", "colour": "#fff"}]})"}},
     "prefabs/p",
     "content/prefabs/p.json: P/Body.colour: unknown field"},
    {"MissingNode",
     {{"prefabs/p.json", Prefab(R"({"type": "CtTarget", "m_Node": "Body/Nope"})")}},
     "prefabs/p",
     "content/prefabs/p.json: P:CtTarget.m_Node: missing reference \"Body/Nope\": no such node in the "
     "document"},
    {"MissingComponent",
     {{"prefabs/p.json", Prefab(R"({"type": "CtTarget", "m_List": ["Body"]})")}},
     "prefabs/p",
     "content/prefabs/p.json: P:CtTarget.m_List[0]: missing reference \"Body\": the node has no CtTarget"},
    {"ReferenceOfTheWrongClass",
     {{"prefabs/p.json", Prefab(R"({"type": "CtOther"}, {"type": "CtTarget", "m_Other": ":CtOther"})")}},
     "prefabs/p",
     "content/prefabs/p.json: P:CtTarget.m_Other: \":CtOther\" is a CtOther, expected a CtTarget"},
    {"MissingAssetFile",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Upgrade": "@Gear/nope"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Upgrade: missing asset \"@Gear/nope\" (no file content/Gear/nope.json)"},
    {"MissingSpriteFile",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Icon": "@sprites/nope.svg"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Icon: missing asset \"@sprites/nope.svg\" (no file "
     "content/sprites/nope.svg)"},
    {"MissingAssetLoadedByCode",
     {},
     "Gear/nope",
     "missing asset \"@Gear/nope\" (no file content/Gear/nope.json)"},
    {"AssetOfTheWrongClass",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Upgrade": "@Gear/league"})"},
      {"Gear/league.json", R"({"type": "CtLeague"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Upgrade: \"@Gear/league\" is a CtLeague, expected a CtItem"},
    {"LoadedAsTheWrongClass",
     {{"Gear/league.json", R"({"type": "CtLeague"})"}},
     "Gear/league",
     "\"@Gear/league\" is a CtLeague, expected a CtItem (loaded as \"Gear/league\")"},
    {"NotAPrefabPath",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Bullet": "prefabs/arrow"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Bullet: expected a prefab path such as \"@prefabs/bullets/harpoon\", got "
     "\"prefabs/arrow\""},
    {"InstanceOfItself",
     {{"prefabs/p.json", R"({"name": "P", "children": [{"instance": "@prefabs/p", "name": "Again"}]})"}},
     "prefabs/p",
     "content/prefabs/p.json: P/Again.instance: \"@prefabs/p\" would contain itself"},
    {"UnknownLayer",
     {{"prefabs/p.json", R"({"name": "P", "layer": "Nowhere"})"}},
     "prefabs/p",
     "content/prefabs/p.json: P.layer: unknown layer \"Nowhere\" (not in content/PhysicsLayers.json)"},
    {"NodePropertyOfTheWrongKind",
     {{"prefabs/p.json", R"({"name": "P", "children": [{"name": "Body", "position": [1, 2]}]})"}},
     "prefabs/p",
     "content/prefabs/p.json: P/Body.position: expected [x, y, z], got [1,2]"},
    {"NumberTooBigForAFloat",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Stats": [{"m_BaseValue": 1e39}]})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Stats[0].m_BaseValue: expected a number, got 1e+39"},
    {"NumberTooBigForAnInteger",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": 1e20})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Price: expected an integer, got 1e+20"},
    {"WholeNumbersTooBigForAnInteger",
     {{"prefabs/p.json", Prefab(R"({"type": "CtKinds", "m_Vec2Int": [1e20, 0]})")}},
     "prefabs/p",
     "content/prefabs/p.json: P:CtKinds.m_Vec2Int: expected [x, y] in whole numbers, got [1e+20,0]"},
};

// The lambda names each test after its row, giving
// Cases/ContentErrorLineTest.GivesItsOneLine/BadJson; without it the rows would be numbered, and
// inserting one would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorLineTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

using test::Repeat;

// `depth` nodes, each the only child of the one before; the innermost holds `inner` as its children.
std::string NestedNodes(std::size_t depth, const std::string& inner = "") {
    // Each node opens two JSON levels, its object and its children list, in 27 characters. The 256
    // levels allowed are used up after 128 nodes, or 3456 characters, so DeepChildNodes fails at
    // column 3457. A file of 120 nodes has only 240 levels and parses;
    // DeepChildNodesThroughInstances therefore needs one such file inside another to pass the
    // separate bound of 200 nodes in a tree.
    return Repeat(R"({"name": "N", "children": [)", depth) + inner + Repeat("]}", depth);
}

// Far longer than a message may quote. The expected lines keep 77 characters of the quoted text
// and add "...", 80 in all. An opening quote or "@" counts towards the 77, which is why some rows
// take substr(0, 76); after "content/", which takes 8, only 69 are left.
const std::string kMegabyte(std::size_t{1} << 20, 'x');
// A list that is long but only one level deep: 100001 zeros, so the depth bound does not catch it
// and the quote has to be cut. It is written without spaces because messages quote values in
// compact form, which lets its first 77 characters serve as the expected text.
const std::string kZeros = "[0" + Repeat(",0", 100000) + "]";

// Faults that used to crash, hang or flood the log; each is one short line now.
const ErrorCase kHostileCases[] = {
    {"NumberBeyondDoubleRange",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": 1e999})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: line 1, column 31: number overflow parsing '1e999'"},
    {"NegativeNumberBeyondDoubleRange",
     {{"prefabs/p.json", R"({"name": "P", "position": [0, -2e400, 0]})"}},
     "prefabs/p",
     "content/prefabs/p.json: line 1, column 31: number overflow parsing '-2e400'"},
    {"DeepListsInAField",
     {{"Gear/tesla.json",
       R"({"type": "CtItem", "m_Stats": )" + Repeat("[", 65000) + Repeat("]", 65000) + "}"}},
     "Gear/tesla",
     "content/Gear/tesla.json: line 1, column 286: nested deeper than 256 levels"},
    {"DeepListsWithinTheDepth",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": )" + Repeat("[", 250) + Repeat("]", 250) + "}"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Price: expected an integer, got " + Repeat("[", 77) + "..."},
    {"DeepChildNodes",
     {{"prefabs/p.json", NestedNodes(12500)}},
     "prefabs/p",
     "content/prefabs/p.json: line 1, column 3457: nested deeper than 256 levels"},
    {"DeepChildNodesThroughInstances",
     {{"prefabs/inner.json", NestedNodes(120)},
      {"prefabs/p.json", NestedNodes(120, R"({"instance": "@prefabs/inner", "name": "I"})")}},
     "prefabs/p",
     "content/prefabs/inner.json: ..." + Repeat("N/", 38) +
         "N: nodes nested deeper than 200 levels (instances "
         "included)"},
    {"MegabyteString",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": ")" + kMegabyte + R"("})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Price: expected an integer, got \"" + kMegabyte.substr(0, 76) + "..."},
    {"EscapedNulInAString",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": "a\u0000b"})"}},
     "Gear/tesla",
     R"(content/Gear/tesla.json: m_Price: expected an integer, got "a\u0000b")"},
    {"RawNulInAString",
     {{"Gear/tesla.json", std::string(R"({"type": "CtItem", "m_Name": "a)") + '\0' + kMegabyte + R"("})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: line 1, column 32: syntax error while parsing value - invalid string: control "
     "character U+0000 (NUL) must be escaped to \\u0000; last read: '\"a<U+0000>'"},
    {"UnterminatedMegabyteString",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Name": ")" + kMegabyte}},
     "Gear/tesla",
     "content/Gear/tesla.json: line 1, column 1048607: syntax error while parsing value - invalid string: "
     "missing closing quote; last read: '\"" +
         kMegabyte.substr(0, 76) + "...'"},
    {"MegabyteKey",
     {{"Gear/tesla.json", R"({"type": "CtItem", ")" + kMegabyte + R"(": 1})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: " + kMegabyte.substr(0, 77) + "...: unknown field"},
    {"MegabyteClassName",
     {{"prefabs/p.json", Prefab(R"({"type": ")" + kMegabyte + R"("})")}},
     "prefabs/p",
     "content/prefabs/p.json: P.components[0].type: unknown component class \"" + kMegabyte.substr(0, 77) +
         "...\""},
    {"MegabyteReference",
     {{"prefabs/p.json", Prefab(R"({"type": "CtTarget", "m_Node": ")" + kMegabyte + R"("})")}},
     "prefabs/p",
     "content/prefabs/p.json: P:CtTarget.m_Node: missing reference \"" + kMegabyte.substr(0, 77) +
         "...\": no such node in the document"},
    {"MegabyteAssetPath",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Upgrade": "@)" + kMegabyte + R"("})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Upgrade: missing asset \"@" + kMegabyte.substr(0, 76) +
         "...\" (no file content/" + kMegabyte.substr(0, 69) + "...)"},
    {"LongList",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Price": )" + kZeros + "}"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Price: expected an integer, got " + kZeros.substr(0, 77) + "..."},
    {"AssetPathOutsideTheFolder",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Upgrade": "@../../etc/passwd"})"}},
     "Gear/tesla",
     "content/Gear/tesla.json: m_Upgrade: \"@../../etc/passwd\" is not a path inside the content folder"},
    {"NulInAnAssetPath",
     {{"Gear/tesla.json", R"({"type": "CtItem", "m_Upgrade": "@Gear/tesla\u0000.png"})"}},
     "Gear/tesla",
     R"(content/Gear/tesla.json: m_Upgrade: "@Gear/tesla\u0000.png" is not a path inside the content folder)"},
    {"InstanceOutsideTheFolder",
     {{"prefabs/p.json", R"({"name": "P", "children": [{"instance": "@prefabs/../../x", "name": "X"}]})"}},
     "prefabs/p",
     "content/prefabs/p.json: P/X.instance: \"@prefabs/../../x\" is not a path inside the content folder"},
};

// A second table for the same test body, kept apart by its prefix. The columns can be worked out
// from the row: in DeepListsInAField 30 characters precede the first "[", the object itself is
// level 1, so the 256th "[" opens level 257 at column 286. In DeepChildNodesThroughInstances the
// path is cut at its front instead, 38 times "N/" plus "N" making the 77 characters kept, so that
// the innermost end stays readable.
INSTANTIATE_TEST_SUITE_P(Hostile, ContentErrorLineTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Class rules may quote names as long as content makes them: the line is cut, once.
TEST(ContentErrorsTest, ALongLineIsCutAndStillReportedOnce) {
    platform::ContentErrors errors;
    // Lines added while this object lives get the file's name in front. It needs a name of its
    // own: an unnamed temporary would be gone at the end of the statement, before the first Add.
    const platform::ContentErrors::FileScope scope(errors, "content/prefabs/p.json");
    errors.Add("P:Piece", "block \"" + kMegabyte + "\" has no neighbour");
    errors.Add("P:Piece", "block \"" + kMegabyte + "\" has no neighbour");
    ASSERT_EQ(errors.size(), 1u);
    const std::string line = "content/prefabs/p.json: P:Piece: block \"" + kMegabyte;
    // The limit includes the dots: kMaxLine - 3 characters of the line, then "...". The expected
    // text can stop at the megabyte because the cut falls inside it and the words after the
    // closing quote are lost.
    EXPECT_EQ(errors.lines()[0], line.substr(0, platform::ContentErrors::kMaxLine - 3) + "...");
}

// Two promises in one: sound content yields no line, and checking it builds components without
// running their behaviour, as a check before the game starts must have no side effects from game
// code.
TEST(ContentCheckTest, TheFixtureContentIsCleanAndNoBehaviourRuns) {
    std::vector<std::string> hooks;
    // awakeLog is static and now points at a local vector, so it has to be reset before this test
    // returns. An ASSERT placed before the reset could leave early and let later tests write to a
    // vector that no longer exists.
    CtTarget::awakeLog = &hooks;
    const platform::ContentErrors errors = platform::CheckContent(test::FixturesDir() / "content");
    CtTarget::awakeLog = nullptr;
    // Comparing with an empty text, and below with an empty list, makes a failure print the lines
    // or hooks that were not expected, where a plain true or false would not.
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(hooks, std::vector<std::string>{});
}

// One folder with a fault in nearly every file, to show that the check does not stop at the first.
// Gear/a_fine.json is the control: it differs from b_rules.json only in a list that is not empty,
// and must give no line. prefabs/unused.json is referred to by no other file here and must be
// checked all the same.
TEST(ContentCheckTest, ReportsEveryProblemOfEveryKindOfFile) {
    TempContent content({
        {"Gear/a_fine.json", R"({"type": "CtItem", "m_SellPrices": [1]})"},
        {"Gear/b_rules.json", R"({"type": "CtItem", "m_SellPrices": []})"},
        {"Leagues/bad.json", R"({"type": "CtLeague", "m_Points": "many"})"},
        {"prefabs/p.json", Prefab(R"({"type": "CtTarget", "m_Node": "Nope"})")},
        {"prefabs/unused.json", R"({"name": "U", "components": [{"type": "CtOther", "m_Valu": 1}]})"},
        {"scenes/Game.json", R"({"roots": [{"instance": "@prefabs/missing"}]})"},
        {"sprites/broken.svg", "not a picture"},
        {"Settings.json", "not even JSON"},  // top-level files are settings: only read as JSON
    });
    const platform::ContentErrors errors = platform::CheckContent(content.dir());
    // The order is part of the expectation and is not alphabetical: the class rule broken by
    // Gear/b_rules.json comes last, after faults found while reading other files. The scene's root
    // has neither a name nor a prefab to take one from, so its location begins with "?". The
    // parentheses around the vector keep the macro from splitting it at its commas.
    EXPECT_EQ(
        errors.lines(),
        (std::vector<std::string>{
            "content/Settings.json: line 1, column 2: syntax error while parsing value - invalid literal; "
            "last "
            "read: 'no'",
            "content/Leagues/bad.json: m_Points: expected an integer, got \"many\"",
            "content/sprites/broken.svg: not an SVG with a width and height or a view box",
            "content/prefabs/p.json: P:CtTarget.m_Node: missing reference \"Nope\": no such node in the "
            "document",
            "content/prefabs/unused.json: U:CtOther.m_Valu: unknown field (did you mean \"m_Value\"?)",
            "content/scenes/Game.json: ?.instance: missing asset \"@prefabs/missing\" (no file "
            "content/prefabs/missing.json)",
            "content/Gear/b_rules.json: m_SellPrices: must not be empty",
        }));
}

// Unlike ErrorCase this describes a whole folder and any number of lines. An empty list means that
// the folder must pass, which pins the permitted side of a rule, such as DrawnAtTheBound next to
// DrawnTooLarge.
struct CheckCase {
    const char* name;
    Files files;
    const char* firstScene;  // the scene the game starts with; "" checks none
    std::vector<std::string> lines;
    // Placed last with a default so that rows can leave it out; only PhysicsLayersMissing sets it.
    // The file given by default is also why EmptyFolder expects a single line, about the scene,
    // and none about physics layers.
    bool withoutPhysicsLayers = false;  // the folder lacks the PhysicsLayers.json it is given by default
};
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// A separate fixture because a parameterized suite has one parameter type, here CheckCase in place
// of ErrorCase.
class ContentCheckLineTest : public ::testing::TestWithParam<CheckCase> {};

// What the check must report for a folder the game would stop on, with the lines the game gives.
TEST_P(ContentCheckLineTest, ReportsWhatTheGameWouldStopOn) {
    const CheckCase& c = GetParam();
    const TempContent content(c.files);
    if (c.withoutPhysicsLayers) {
        // Has to follow the construction of `content`, which is what puts the default file there.
        // Leaving the file out of the row would not be enough.
        std::filesystem::remove(content.dir() / "PhysicsLayers.json");
    }
    EXPECT_EQ(platform::CheckContent(content.dir(), c.firstScene).lines(), c.lines);
}

// The smallest scene the check accepts: the "roots" list may be empty, as FirstScenePresent shows
// by expecting no line.
const std::string kScene = R"({"roots": []})";
// The size of 10 by 10 is used in PictureDrawnTooLargeByItsSidecar: at 0.05 pixels per unit the
// picture is 10 / 0.05 = 200 units across, over the bound of 100.
const std::string kSprite = "<svg width='10' height='10'></svg>";
// Two rows cut this text at fixed positions, so editing it means counting again. The first 40
// characters end inside the rect tag, at "wid", which leaves a tag unfinished. The first 59 end
// just after the rect's "/>", so every tag is whole but the group and the svg are still open, and
// the line names the inner one.
const std::string kGroupSprite = "<svg width='10' height='10'><g><rect width='4' height='4'/></g></svg>";
// A 2x2 PNG: the header (8..33), one data chunk (33..60) whose compressed pixels start at 41, the end.
const unsigned char kPngBytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                   0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02,
                                   0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
                                   0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x05, 0x0c,
                                   0x0d, 0x50, 0x00, 0x00, 0x7d, 0xa6, 0x0b, 0xf9, 0x81, 0xb7, 0xb5, 0x4a,
                                   0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The length is passed because the bytes contain zeros; a string made from the pointer alone would
// end at index 8. The rows cut it by position: 50 bytes stop within the data chunk, while 60 stop
// exactly behind it and drop only the 12 bytes of the end chunk.
const std::string kPng(reinterpret_cast<const char*>(kPngBytes), sizeof kPngBytes);

// Changes one byte of a copy and leaves the length and the stored checksums alone, so the file
// counts as damaged rather than cut short. PngDamagedPixels turns index 45, within the compressed
// pixels, from 0x0f into 0x11. `at` must lie within the 72 bytes, as the index is not checked.
std::string PngWithByte(std::size_t at, char value) {
    std::string png = kPng;
    png[at] = value;
    return png;
}

// Adds a sound Boot scene so that rows can name "Boot" as the first scene and get lines about
// SortingLayers.json alone.
Files WithLayers(const std::string& layers) {
    return {{"scenes/Boot.json", kScene}, {"SortingLayers.json", layers}};
}

// The component sits on the child, not the root, so the lines must show the full node path, as in
// "P/Body:SpriteRenderer". The sprite is included for rows that refer to it, which keeps a missing
// picture from adding a line of its own; the other rows simply carry it along.
Files WithRenderer(const std::string& component) {
    return {{"prefabs/p.json",
             R"({"name": "P", "children": [{"name": "Body", "components": [)" + component + "]}]}"},
            {"sprites/s.svg", kSprite}};
}

// Rows about settings or scenes mostly start from "Boot"; those about prefabs and pictures pass ""
// so that they need no scene. Several rows come in pairs around a bound: a drawn size of 160 is
// refused, while [-100, 100] passes, so the limit applies to the size without its sign and
// includes 100 itself. A first scene outside the folder gives a line with no file in front,
// because there is no content file to name.
const CheckCase kCheckCases[] = {
    {"EmptyFolder", {}, "Boot", {"missing scene \"Boot\" (no file content/scenes/Boot.json)"}},
    {"FirstSceneOutsideTheFolder",
     {{"scenes/Boot.json", kScene}},
     "../../outside/x",
     {"\"../../outside/x\" is not a scene inside the content folder"}},
    {"FirstSceneByAbsolutePath",
     {{"scenes/Boot.json", kScene}},
     "/tmp/x",
     {"\"/tmp/x\" is not a scene inside the content folder"}},
    {"FirstScenePresent", {{"scenes/Boot.json", kScene}}, "Boot", {}},
    {"LayersFine", WithLayers(R"(["Back", "Default", "Front"])"), "Boot", {}},
    {"LayersSyntax",
     WithLayers(R"(["Default",])"),
     "Boot",
     {"content/SortingLayers.json: line 1, column 12: syntax error while parsing value - unexpected ']'; "
      "expected '[', '{', or a literal"}},
    {"LayersTruncated",
     WithLayers(R"(["Default", "U)"),
     "Boot",
     {"content/SortingLayers.json: line 1, column 15: syntax error while parsing value - invalid string: "
      "missing closing quote; last read: '\"U'"}},
    {"LayersEmptyFile",
     WithLayers(""),
     "Boot",
     {"content/SortingLayers.json: line 1, column 1: syntax error while parsing value - unexpected end of "
      "input; expected '[', '{', or a literal"}},
    {"LayersNotAList",
     WithLayers(R"({"Default": 0})"),
     "Boot",
     {"content/SortingLayers.json: expected a list of layer names, back to front"}},
    {"LayersNumberEntry",
     WithLayers(R"(["Default", 3])"),
     "Boot",
     {"content/SortingLayers.json: [1]: expected a layer name"}},
    {"LayersEmptyList",
     WithLayers("[]"),
     "Boot",
     {"content/SortingLayers.json: sorting layers: the list is empty"}},
    {"LayersEmptyName",
     WithLayers(R"(["Default", ""])"),
     "Boot",
     {"content/SortingLayers.json: sorting layers: layer 1 has no name"}},
    {"LayersTwice",
     WithLayers(R"(["Default", "UI", "UI"])"),
     "Boot",
     {"content/SortingLayers.json: sorting layers: \"UI\" is named twice"}},
    {"LayersNoDefault",
     WithLayers(R"(["Back", "Front"])"),
     "Boot",
     {"content/SortingLayers.json: sorting layers: no \"Default\" layer"}},
    {"LayersHugeNumber",
     WithLayers(R"(["Default", 1e999])"),
     "Boot",
     {"content/SortingLayers.json: line 1, column 13: number overflow parsing '1e999'"}},
    {"LayersDeep",
     WithLayers(Repeat("[", 300) + Repeat("]", 300)),
     "Boot",
     {"content/SortingLayers.json: line 1, column 257: nested deeper than 256 levels"}},
    {"OtherSettingsSyntax",
     {{"scenes/Boot.json", kScene}, {"Boot.json", R"({"m_Scene": "Game")"}},
     "Boot",
     {"content/Boot.json: line 1, column 19: syntax error while parsing object - unexpected end of input; "
      "expected '}'"}},
    {"UnknownSortingLayerName",
     WithRenderer(
         R"({"type": "SpriteRenderer", "m_Sprite": "@sprites/s.svg", "m_SortingLayerName": "Trucks"})"),
     "",
     {"content/prefabs/p.json: P/Body:SpriteRenderer.m_SortingLayerName: unknown sorting layer \"Trucks\" "
      "(content/SortingLayers.json has Background, Default, Truck, Grid, Pieces, Bullets, Effects, UI)"}},
    {"UnknownSortingGroupLayer",
     WithRenderer(R"({"type": "SortingGroup", "m_SortingLayerName": "UI2"})"),
     "",
     {"content/prefabs/p.json: P/Body:SortingGroup.m_SortingLayerName: unknown sorting layer \"UI2\" "
      "(content/SortingLayers.json has Background, Default, Truck, Grid, Pieces, Bullets, Effects, UI)"}},
    {"SortingLayerFromTheFile",
     {{"SortingLayers.json", R"(["Default", "Trucks"])"},
      {"prefabs/p.json",
       R"({"name": "P", "components": [{"type": "SpriteRenderer", "m_SortingLayerName": "Trucks"}]})"}},
     "",
     {}},
    {"DrawnTooLarge",
     WithRenderer(R"({"type": "SpriteRenderer", "m_Sprite": "@sprites/s.svg", "m_Size": [160, 2]})"),
     "",
     {"content/prefabs/p.json: P/Body:SpriteRenderer.m_Size: [160, 2] is more than the 100 units across a "
      "sprite "
      "may be drawn"}},
    {"DrawnAtTheBound", WithRenderer(R"({"type": "SpriteRenderer", "m_Size": [-100, 100]})"), "", {}},
    {"PhysicsLayersMissing",
     {{"scenes/Boot.json", kScene}},
     "Boot",
     {"content/PhysicsLayers.json: missing: the game's physics layers, a list of names from layer 0 "
      "(\"Default\")"},
     true},
    {"PhysicsLayersNotAList",
     {{"scenes/Boot.json", kScene}, {"PhysicsLayers.json", R"({"Default": 0})"}},
     "Boot",
     {"content/PhysicsLayers.json: expected a list of layer names, from layer 0"}},
    {"PhysicsLayersNumberEntry",
     {{"scenes/Boot.json", kScene}, {"PhysicsLayers.json", R"(["Default", 3])"}},
     "Boot",
     {"content/PhysicsLayers.json: [1]: expected a layer name"}},
    {"PhysicsLayersNotStartingAtDefault",
     {{"scenes/Boot.json", kScene}, {"PhysicsLayers.json", R"(["GridSlot", "Default"])"}},
     "Boot",
     {"content/PhysicsLayers.json: physics layers: layer 0 must be \"Default\""}},
    {"PhysicsLayersSyntax",
     {{"scenes/Boot.json", kScene}, {"PhysicsLayers.json", R"(["Default",])"}},
     "Boot",
     {"content/PhysicsLayers.json: line 1, column 12: syntax error while parsing value - unexpected ']'; "
      "expected '[', '{', or a literal"}},
    {"PictureTooLarge",
     {{"sprites/big.svg", "<svg width='16000' height='16000'></svg>"}},
     "",
     {"content/sprites/big.svg: 16000x16000 pixels, more than the 2048x2048 a sprite may be"}},
    {"PictureDrawnTooLargeByItsSidecar",
     {{"sprites/s.svg", kSprite}, {"sprites/s.svg.meta", R"({"pixelsPerUnit": 0.05})"}},
     "",
     {"content/sprites/s.svg.meta: pixelsPerUnit: at 0.05 the sprite is more than the 100 units across a "
      "sprite "
      "may be drawn"}},
    // Pictures are decoded all the way: one cut short or damaged would be missing or drawn in part.
    {"PngWhole", {{"sprites/p.png", kPng}}, "", {}},
    {"PngCutInItsData",
     {{"sprites/p.png", kPng.substr(0, 50)}},
     "",
     {"content/sprites/p.png: cut short: chunk \"IDAT\" runs past the end of the file"}},
    {"PngWithoutItsEnd",
     {{"sprites/p.png", kPng.substr(0, 60)}},
     "",
     {"content/sprites/p.png: cut short: the file ends before its end chunk"}},
    {"PngDamagedPixels",
     {{"sprites/p.png", PngWithByte(45, 0x11)}},
     "",
     {"content/sprites/p.png: damaged: chunk \"IDAT\" does not match its checksum"}},
    {"SvgWhole", {{"sprites/s.svg", kGroupSprite}}, "", {}},
    {"SvgCutInATag",
     {{"sprites/s.svg", kGroupSprite.substr(0, 40)}},
     "",
     {"content/sprites/s.svg: cut short: a tag is not finished"}},
    {"SvgCutAfterAnElement",
     {{"sprites/s.svg", kGroupSprite.substr(0, 59)}},
     "",
     {"content/sprites/s.svg: cut short: <g> is never closed"}},
    {"SvgClosedOutOfOrder",
     {{"sprites/s.svg", "<svg width='10' height='10'><g></svg>"}},
     "",
     {"content/sprites/s.svg: damaged: </svg> closes no open element"}},
    // A reference into an instance that finds nothing names the prefab that may have lost it.
    {"ReferenceIntoAnInstance",
     {{"prefabs/inner.json", R"({"name": "Inner"})"},
      {"prefabs/p.json",
       R"({"name": "P", "components": [{"type": "CtTarget", "m_Other": "Box:CtTarget"}],
           "children": [{"instance": "@prefabs/inner", "name": "Box"}]})"}},
     "",
     {"content/prefabs/p.json: P:CtTarget.m_Other: missing reference \"Box:CtTarget\": the node has no "
      "CtTarget "
      "(it is in an instance of content/prefabs/inner.json)"}},
    // The game finds a screen by its class: the prefab named after the class carries it at its root.
    {"PrefabNamedAfterItsClass",
     {{"prefabs/ui/CtOther.json", R"({"name": "CtOther", "components": [{"type": "CtOther"}]})"}},
     "",
     {}},
    {"PrefabNamedAfterAClassWithoutIt",
     {{"prefabs/ui/CtOther.json",
       R"({"name": "CtOther", "components": [], "children": [{"name": "Body"}]})"}},
     "",
     {"content/prefabs/ui/CtOther.json: named after the component class \"CtOther\" but its root carries "
      "none (the game finds it by its class)"}},
    {"PrefabNamedAfterNoClass", {{"prefabs/ui/Chest.json", R"({"name": "Chest"})"}}, "", {}},
    {"SvgWithAPath",
     {{"sprites/s.svg", "<svg width='10' height='10'><path d='M 0 0 L 5 5'/></svg>"}},
     "",
     {}},
};

// The prefix Cases may be used again here, since it only has to be unique within one suite.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCheckLineTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
