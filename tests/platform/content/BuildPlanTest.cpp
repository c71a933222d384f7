#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/BuildPlan.h"
#include "platform/content/ContentTestClasses.h"
#include "platform/content/DocumentBuilder.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabPlans.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace contenttest;
using nlohmann::json;
using platform::Node;

namespace {

// Declares m_B only while `declareB` is on: a class whose fields are not the same from one object to the
// next, which a plan cannot follow.
class CtFickle : public platform::Component {
public:
    static inline bool declareB = false;
    int m_A = 0;
    int m_B = 0;
    int m_C = 0;
    void Fields(platform::FieldVisitor& f) override {
        f("m_A", m_A);
        if (declareB) {
            f("m_B", m_B);
        }
        f("m_C", m_C);
    }
};
RR_REGISTER_COMPONENT(CtFickle);

json Vec(platform::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Everything a build decides about a tree: names, order, activity, layers, local transforms, the
// components with their classes, switches and every declared field (references as paths from `root`, so
// one into another tree shows).
json DumpTree(const Node& node, const platform::Resources& resources, const Node& root) {
    json components = json::array();
    for (const auto& c : node.components()) {
        json dump = platform::DumpFields(*c, &resources, &root);
        dump["type"] = std::string(platform::ClassRegistry::Get().NameOf(typeid(*c)));
        dump["enabled"] = c->enabled();
        components.push_back(std::move(dump));
    }
    json children = json::array();
    for (const Node* child : node.children()) {
        children.push_back(DumpTree(*child, resources, root));
    }
    const platform::Quat q = node.localRotation();
    return {{"name", node.name()},
            {"active", node.activeSelf()},
            {"layer", node.layer()},
            {"position", Vec(node.localPosition())},
            {"rotation", json::array({q.x, q.y, q.z, q.w})},
            {"scale", Vec(node.localScale())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

// Builds the prefab the two ways without waking anything, as the content check does: from its document
// (`fromPlan` false) or as Instantiate does (the first time writing the plan down, then following it).
Node* Build(platform::Scene& scene, const platform::Prefab& prefab, bool fromPlan) {
    platform::DocumentBuilder builder(scene, prefab.resources());
    Node* root = fromPlan ? builder.BuildPrefab(prefab, nullptr)
                          : builder.BuildTree(prefab.document(), nullptr, prefab.file(), &prefab);
    builder.Finish(false);
    return root;
}

// Every prefab of a content folder, as paths to load ("prefabs/ui/life_icon").
std::vector<std::string> PrefabsIn(const std::filesystem::path& contentDir) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir / "prefabs")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            const std::filesystem::path relative = entry.path().lexically_relative(contentDir);
            paths.push_back((relative.parent_path() / relative.stem()).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// For each prefab of the folder: the tree its plan builds (both the build that wrote the plan down and
// one that follows it) is the tree its document builds.
void ExpectPlansBuildWhatDocumentsBuild(const std::filesystem::path& contentDir) {
    test::TestWorld tw(test::TestWorld::Options{contentDir});
    platform::Resources& resources = tw.world().resources();
    const std::vector<std::string> prefabs = PrefabsIn(contentDir);
    ASSERT_FALSE(prefabs.empty());
    for (const std::string& path : prefabs) {
        SCOPED_TRACE(path);
        const platform::Prefab* prefab = resources.LoadPrefab(path);
        ASSERT_NE(prefab, nullptr);
        ASSERT_EQ(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
        Node* fromDocument = Build(tw.scene(), *prefab, false);
        ASSERT_NE(fromDocument, nullptr);
        const json expected = DumpTree(*fromDocument, resources, *fromDocument);
        Node* recorded = Build(tw.scene(), *prefab, true);
        ASSERT_NE(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr) << resources.errors().Text();
        Node* followed = Build(tw.scene(), *prefab, true);
        EXPECT_EQ(DumpTree(*recorded, resources, *recorded), expected);
        EXPECT_EQ(DumpTree(*followed, resources, *followed), expected);
    }
    EXPECT_EQ(resources.errors().Text(), "");
}

TEST(BuildPlanTest, EveryPrefabOfTheGameBuildsTheSameFromItsPlan) {
    ExpectPlansBuildWhatDocumentsBuild(test::ContentDir());
}

// Every field kind, nested instances with overrides of their root and references across documents.
TEST(BuildPlanTest, EveryPrefabOfTheFixturesBuildsTheSameFromItsPlan) {
    ExpectPlansBuildWhatDocumentsBuild(test::FixturesDir() / "content");
}

TEST(BuildPlanTest, ReferencesOfAFollowedPlanReachIntoTheirOwnTree) {
    test::TestWorld tw(test::TestWorld::Options{test::FixturesDir() / "content"});
    const platform::Prefab* prefab = tw.world().resources().LoadPrefab("prefabs/hud");
    platform::Instantiate(prefab, tw.scene());
    ASSERT_NE(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
    Node* hud = platform::Instantiate(prefab, tw.scene());
    auto* top = hud->GetComponent<CtTarget>();
    EXPECT_EQ(top->m_Node.get(), hud->Find("Life2/Heart"));
    EXPECT_EQ(top->m_Other.get(), hud->Find("Life1")->GetComponent<CtTarget>());
    EXPECT_EQ(hud->Find("Life1")->GetComponent<CtTarget>()->m_Node.get(), hud->Find("Life1/Heart"));
}

// The plan is the building World's: a World that builds the same read-only prefab writes its own down and
// follows it, and the prefab carries none.
TEST(BuildPlanTest, EachWorldKeepsItsOwnPlanOfASharedPrefab) {
    test::TestWorld a(test::TestWorld::Options{test::FixturesDir() / "content"});
    test::TestWorld b(test::TestWorld::Options{test::FixturesDir() / "content"});
    const platform::Prefab* prefab = a.world().resources().LoadPrefab("prefabs/hud");
    ASSERT_NE(prefab, nullptr);
    platform::Instantiate(prefab, a.scene());
    ASSERT_NE(platform::PrefabPlans::Of(a.world()).Find(*prefab), nullptr);
    EXPECT_EQ(platform::PrefabPlans::Of(b.world()).Find(*prefab), nullptr) << "b has not built it";
    platform::Instantiate(prefab, b.scene());
    const platform::BuildPlan* inB = platform::PrefabPlans::Of(b.world()).Find(*prefab);
    ASSERT_NE(inB, nullptr);
    EXPECT_NE(inB, platform::PrefabPlans::Of(a.world()).Find(*prefab));
    Node* followed = platform::Instantiate(prefab, b.scene());
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(followed->Find("Life1")->GetComponent<CtTarget>()->m_Node.get(), followed->Find("Life1/Heart"));
    EXPECT_EQ(&followed->scene(), &b.scene());
}

// A list an instance override makes longer or shorter holds references queued by the inner prefab: the
// plan resolves them where the final list has them, as the document build does.
TEST(BuildPlanTest, OverriddenListsOfReferencesBuildTheSameFromThePlan) {
    const test::TempContent content(test::TempContent::Files{
        {"prefabs/inner.json", R"({"name": "P",
            "components": [{"type": "CtTarget", "m_List": ["A", "B", "C"],
                            "m_Links": [{"m_Target": "A", "m_More": ["A", "B"]}]}],
            "children": [{"name": "A", "components": [{"type": "CtTarget", "m_Tag": "A"}]},
                         {"name": "B", "components": [{"type": "CtTarget", "m_Tag": "B"}]},
                         {"name": "C", "components": [{"type": "CtTarget", "m_Tag": "C"}]}]})"},
        {"prefabs/longer.json", R"({"name": "Outer", "children": [{"instance": "@prefabs/inner", "name": "I",
            "components": [{"type": "CtTarget", "m_List": ["I/C", "I/B", "I/A", null],
                            "m_Links": [{"m_More": ["I/C", "I/C", "I/C"]}, {"m_Target": "I"}]}]}]})"},
        {"prefabs/shorter.json", R"({"name": "Outer", "children": [{"instance": "@prefabs/inner", "name": "I",
            "components": [{"type": "CtTarget", "m_List": ["I/B"], "m_Links": []}]}]})"},
    });
    ExpectPlansBuildWhatDocumentsBuild(content.dir());
}

struct BadPrefabCase {
    const char* name;
    const char* document;
    const char* line;  // a line the build reports
};
void PrintTo(const BadPrefabCase& c, std::ostream* os) {
    *os << c.name;
}

const BadPrefabCase kBadPrefabs[] = {
    {"UnknownField", R"({"name": "B", "components": [{"type": "CtOther", "m_Valeu": 3}]})",
     "content/prefabs/bad.json: B:CtOther.m_Valeu: unknown field (did you mean \"m_Value\"?)"},
    {"WrongKind", R"({"name": "B", "components": [{"type": "CtOther", "m_Value": "three"}]})",
     "content/prefabs/bad.json: B:CtOther.m_Value: expected an integer, got \"three\""},
    {"MissingReference", R"({"name": "B", "components": [{"type": "CtTarget", "m_Node": "Nowhere"}]})",
     "content/prefabs/bad.json: B:CtTarget.m_Node: missing reference \"Nowhere\": no such node in the "
     "document"},
    {"MissingInstance", R"({"name": "B", "children": [{"instance": "@prefabs/none", "name": "I"}]})",
     "content/prefabs/bad.json: B/I.instance: missing asset \"@prefabs/none\" (no file "
     "content/prefabs/none.json)"},
    {"UnknownClass", R"({"name": "B", "components": [{"type": "CtNothing"}]})",
     "content/prefabs/bad.json: B.components[0].type: unknown component class \"CtNothing\""},
};

class BadPrefabTest : public ::testing::TestWithParam<BadPrefabCase> {};

// A prefab whose build finds a problem keeps no plan: every build reads its document, reports the same
// lines (once) and builds the same tree.
TEST_P(BadPrefabTest, IsReadFromItsDocumentEveryTime) {
    const BadPrefabCase& c = GetParam();
    const test::TempContent content(test::TempContent::Files{{"prefabs/bad.json", c.document}});
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    platform::Resources& resources = tw.world().resources();
    const platform::Prefab* prefab = resources.LoadPrefab("prefabs/bad");
    ASSERT_NE(prefab, nullptr);
    Node* first = platform::Instantiate(prefab, tw.scene());
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> lines = resources.errors().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(resources.errors().Text().find(c.line), std::string::npos) << resources.errors().Text();
    EXPECT_EQ(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
    EXPECT_FALSE(platform::PrefabPlans::Of(tw.world()).Wants(*prefab));
    const std::size_t offered = resources.errors().offered();
    for (int i = 0; i < 2; ++i) {
        Node* again = platform::Instantiate(prefab, tw.scene());
        EXPECT_EQ(DumpTree(*again, resources, *again), DumpTree(*first, resources, *first));
    }
    EXPECT_EQ(resources.errors().lines(), lines);
    EXPECT_GT(resources.errors().offered(), offered);  // the document was read again
    EXPECT_EQ(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPrefabTest, ::testing::ValuesIn(kBadPrefabs),
                         [](const auto& info) { return std::string(info.param.name); });

// An asset field naming a prefab whose file was reported broken before leaves the field alone, with no
// line of its own: the plan is clean and leaves it alone too.
TEST(BuildPlanTest, AnAssetThatFailedToLoadBeforeStaysUnsetFromThePlan) {
    const test::TempContent content(test::TempContent::Files{
        {"prefabs/broken.json", "{\"name\": "},
        {"prefabs/user.json",
         R"({"name": "U", "components": [{"type": "CtKinds", "m_Prefab": "@prefabs/broken",
                                   "m_Int": 3}]})"},
    });
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    platform::Resources& resources = tw.world().resources();
    EXPECT_EQ(resources.LoadPrefab("prefabs/broken"), nullptr);
    const std::string reported = resources.errors().Text();
    ASSERT_NE(reported, "");
    const platform::Prefab* user = resources.LoadPrefab("prefabs/user");
    Node* recorded = platform::Instantiate(user, tw.scene());
    ASSERT_NE(platform::PrefabPlans::Of(tw.world()).Find(*user), nullptr);
    Node* followed = platform::Instantiate(user, tw.scene());
    EXPECT_EQ(followed->GetComponent<CtKinds>()->m_Prefab, nullptr);
    EXPECT_EQ(followed->GetComponent<CtKinds>()->m_Int, 3);
    EXPECT_EQ(DumpTree(*followed, resources, *followed), DumpTree(*recorded, resources, *recorded));
    EXPECT_EQ(resources.errors().Text(), reported);
}

// A class that declares other fields than when the plan was made: the build notices, reads that
// component from the document instead (so it ends as a document build would), says so in one line, and
// the prefab is read from its document from then on.
TEST(BuildPlanTest, AClassWhoseFieldsChangedIsReadFromTheDocument) {
    const test::TempContent content(test::TempContent::Files{
        {"prefabs/fickle.json", R"({"name": "F", "components": [{"type": "CtOther", "m_Value": 4},
            {"type": "CtFickle", "m_A": 1, "m_B": 2, "m_C": 3}]})"},
    });
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    platform::Resources& resources = tw.world().resources();
    const platform::Prefab* prefab = resources.LoadPrefab("prefabs/fickle");
    CtFickle::declareB = true;
    platform::Instantiate(prefab, tw.scene());
    ASSERT_NE(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
    Node* expected = Build(tw.scene(), *prefab, false);

    CtFickle::declareB = false;
    ASSERT_EQ(resources.errors().Text(), "");
    Node* mismatched = platform::Instantiate(prefab, tw.scene());
    CtFickle::declareB = true;
    EXPECT_TRUE(
        tw.Logged("content/prefabs/fickle.json: F:CtFickle declares other fields than when the "
                  "prefab's plan was made; the prefab is read from its document from now on"));
    const auto* fickle = mismatched->GetComponent<CtFickle>();
    EXPECT_EQ(fickle->m_A, 1);
    EXPECT_EQ(fickle->m_B, 0);
    EXPECT_EQ(fickle->m_C, 3);
    EXPECT_EQ(mismatched->GetComponent<CtOther>()->m_Value, 4);
    // Read from the document without m_B declared, the field is unknown there.
    EXPECT_NE(resources.errors().Text().find("F:CtFickle.m_B: unknown field"), std::string::npos);
    EXPECT_EQ(platform::PrefabPlans::Of(tw.world()).Find(*prefab), nullptr);
    EXPECT_FALSE(platform::PrefabPlans::Of(tw.world()).Wants(*prefab));

    Node* again = platform::Instantiate(prefab, tw.scene());
    EXPECT_EQ(DumpTree(*again, resources, *again), DumpTree(*expected, resources, *expected));
}

}  // namespace
