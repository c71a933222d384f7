/*
 * Builds node trees from the prefab and scene documents of the fixtures' content folder and checks
 * the nodes, component fields, references and error list that result. Each fixture test gets its
 * own world, builds a prefab through Make, asks ExpectNoErrors whether loading or building
 * complained, then reads the tree. The expected values mirror the fixture documents, so a change
 * there needs a matching change here. The last test stands apart: it writes its own small content
 * folder to check which scene names are accepted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/ContentTestClasses.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/Instantiate.h"
#include "platform/content/JsonText.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/physics/LayerMask.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace contenttest;
using platform::Node;

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() : tw(test::TestWorld::Options{test::FixturesDir() / "content"}) {}

    platform::Resources& resources() { return tw.world().resources(); }
    // Awake has already run when this returns; the order test below relies on that to stop logging
    // right after the call.
    Node* Make(const char* prefab, Node* parent = nullptr) {
        return platform::Instantiate(resources().LoadPrefab(prefab), tw.scene(), parent);
    }
    // Comparing the whole text with an empty string, rather than asking for a count, makes a
    // failure print the messages themselves.
    void ExpectNoErrors() { EXPECT_EQ(resources().errors().Text(), ""); }

    test::TestWorld tw;
};

TEST_F(InstantiateTest, EveryFieldKindLoads) {
    Node* root = Make("prefabs/kinds");
    ASSERT_NE(root, nullptr);
    ExpectNoErrors();
    auto* k = root->GetComponent<CtKinds>();
    ASSERT_NE(k, nullptr);
    Node* body = root->Find("Body");
    Node* gun = root->Find("Body/Gun");

    EXPECT_TRUE(k->m_Bool);
    EXPECT_EQ(k->m_Int, -7);
    EXPECT_FLOAT_EQ(k->m_Float, 2.5f);
    EXPECT_EQ(k->m_String, "hello");
    EXPECT_EQ(k->m_Vec2, (platform::Vec2{1.5f, -2.0f}));
    EXPECT_EQ(k->m_Vec3, (platform::Vec3{1, 2, 3}));
    EXPECT_EQ(k->m_Vec2Int, (platform::Vec2Int{4, 5}));
    // Compared approximately, since a quaternion made from Euler angles carries float rounding.
    EXPECT_TRUE(platform::ApproxEqual(k->m_Quat, platform::Quat::Euler(0, 0, 90)));
    EXPECT_FLOAT_EQ(k->m_Color.r, 1.0f);
    EXPECT_FLOAT_EQ(k->m_Color.g, 0.0f);
    // The alpha byte is 0x80, which is 128 of 255, so about 0.502 and not exactly one half.
    EXPECT_FLOAT_EQ(k->m_Color.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(k->m_ColorList.g, 0.5f);
    EXPECT_FLOAT_EQ(k->m_Curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(k->m_Curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(k->m_CurveShort.Evaluate(0.3f), 1.0f);
    EXPECT_EQ(k->m_Enum, CtCurrency::Soft);

    EXPECT_EQ(k->m_NodeRef.get(), gun);
    ASSERT_NE(k->m_ComponentRef.get(), nullptr);
    EXPECT_EQ(k->m_ComponentRef->m_Value, 2);  // the component of that class on the node
    ASSERT_NE(k->m_ClassRef.get(), nullptr);
    EXPECT_EQ(k->m_ClassRef->m_Value, 1);

    EXPECT_EQ(k->m_Prefab, resources().LoadPrefab("prefabs/bullets/arrow"));
    // Two null pointers would also compare equal on the next line, so the sprite must be shown to
    // exist first.
    EXPECT_NE(k->m_Sprite, nullptr);
    // Compares pointers, not contents: loading the same path again must give the same object.
    EXPECT_EQ(k->m_Sprite, resources().LoadSprite("sprites/icons/coin.svg"));
    EXPECT_EQ(k->m_Item, resources().Load<CtItem>("Gear/01_sword"));
    EXPECT_EQ(k->m_Record.m_Name, "Range");
    ASSERT_EQ(k->m_Records.size(), 2u);
    EXPECT_EQ(k->m_Records[1].m_Name, "B");
    EXPECT_FLOAT_EQ(k->m_Records[1].m_BaseValue, 0.0f);
    EXPECT_EQ(k->m_Bools, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k->m_Enums, (std::vector<CtCurrency>{CtCurrency::InLevel, CtCurrency::XP}));
    ASSERT_EQ(k->m_NodeRefs.size(), 4u);
    EXPECT_EQ(k->m_NodeRefs[0].get(), root);
    EXPECT_EQ(k->m_NodeRefs[1].get(), body);
    EXPECT_EQ(k->m_NodeRefs[2].get(), gun);
    // A null entry keeps its place in the list as an empty reference, which is why the size is 4
    // and not 3.
    EXPECT_EQ(k->m_NodeRefs[3].get(), nullptr);
    EXPECT_EQ(k->m_Optional, 9);
    // The member starts as {1, 2, 3}, so finding it empty proves that a null in the content clears
    // an optional. A field the content leaves out keeps its initial value instead, as the next
    // line shows.
    EXPECT_FALSE(k->m_OptionalNull.has_value());
    EXPECT_EQ(k->m_Untouched, 42);

    // The node's own properties.
    EXPECT_EQ(root->localPosition(), (platform::Vec3{1, 2, 3}));
    EXPECT_TRUE(platform::ApproxEqual(root->localRotation(), platform::Quat::Euler(0, 0, 90)));
    EXPECT_EQ(root->localScale(), (platform::Vec3{2, 2, 1}));
    EXPECT_EQ(root->layer(), platform::LayerMask::NameToLayer(tw.world(), "GridSlot"));
    // Find returned this node although it is inactive, so inactive nodes still count in paths.
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_FALSE(gun->GetComponent<CtOther>()->enabled());
}

TEST_F(InstantiateTest, DumpWritesWhatTheReaderTakes) {
    Node* root = Make("prefabs/kinds");
    auto* k = root->GetComponent<CtKinds>();
    // References are written as paths relative to the node passed last: the root itself becomes
    // ".", the gun "Body/Gun", and a component adds its class after a colon. Assets get an "@"
    // before their path.
    const nlohmann::json dump = platform::DumpFields(*k, &resources(), root);
    EXPECT_EQ(dump["m_Enum"], "Soft");
    EXPECT_EQ(dump["m_Color"], "#ff000080");
    EXPECT_EQ(dump["m_ComponentRef"], "Body/Gun:CtOther");
    EXPECT_EQ(dump["m_NodeRefs"], nlohmann::json::parse(R"([".", "Body", "Body/Gun", null])"));
    EXPECT_EQ(dump["m_Sprite"], "@sprites/icons/coin.svg");
    EXPECT_EQ(dump["m_Item"], "@Gear/01_sword");
    EXPECT_EQ(dump["m_Prefab"], "@prefabs/bullets/arrow");
    EXPECT_TRUE(dump["m_OptionalNull"].is_null());

    // Built again from its own dump, the component dumps the same.
    nlohmann::json document = resources().LoadPrefab("prefabs/kinds")->document();
    // Works on a copy, because the "type" key added next must not get into dump, which the last
    // line compares with.
    nlohmann::json component = dump;
    component["type"] = "CtKinds";
    // Only the root's component list is replaced; the child nodes stay in the document, so paths
    // such as "Body/Gun" still resolve. The document is itself a copy, so the loaded prefab keeps
    // its own list.
    document["components"] = nlohmann::json::array({component});
    Node* again = platform::InstantiateDocument(document, tw.scene(), resources());
    ExpectNoErrors();
    // Passing the new root makes the paths relative to the new tree, so the two dumps can match
    // although they point at different nodes.
    EXPECT_EQ(platform::DumpFields(*again->GetComponent<CtKinds>(), &resources(), again), dump);
}

TEST_F(InstantiateTest, NestedInstancesTakeOverrides) {
    Node* hud = Make("prefabs/hud");
    ASSERT_NE(hud, nullptr);
    ExpectNoErrors();
    Node* life1 = hud->Find("Life1");
    Node* life2 = hud->Find("Life2");
    ASSERT_NE(life1, nullptr);
    ASSERT_NE(life2, nullptr);

    // Node overrides on the instance root; the prefab's children are there.
    EXPECT_EQ(life1->localPosition(), (platform::Vec3{5, 0, 0}));
    EXPECT_TRUE(life1->activeSelf());
    EXPECT_FALSE(life2->activeSelf());
    EXPECT_NE(life1->Find("Heart"), nullptr);
    EXPECT_NE(life2->Find("Extra"), nullptr);

    // Component overrides by class: the k-th entry of a class overrides the k-th such component; extra
    // entries add components. Fields the override leaves out keep the prefab's values and references.
    EXPECT_EQ(life1->GetComponents<CtOther>().size(), 1u);
    // One entry for CtOther changed the component in place: there is still one, now holding 5.
    EXPECT_EQ(life1->GetComponent<CtOther>()->m_Value, 5);
    auto* icon1 = life1->GetComponent<CtTarget>();
    EXPECT_EQ(icon1->m_Tag, "life1");
    // The override set the tag only. The reference kept from the prefab points at the Heart of
    // this instance, not at that of Life2.
    EXPECT_EQ(icon1->m_Node.get(), life1->Find("Heart"));
    const auto others2 = life2->GetComponents<CtOther>();
    // Life2 gives two entries: the first overrides the prefab's CtOther with 6, the second finds
    // none left to override and adds one with 7.
    ASSERT_EQ(others2.size(), 2u);
    EXPECT_EQ(others2[0]->m_Value, 6);
    EXPECT_EQ(others2[1]->m_Value, 7);
    // The tag set on Life1 does not reach the other instance of the same prefab.
    EXPECT_EQ(life2->GetComponent<CtTarget>()->m_Tag, "icon");

    // References of the outer document reach into instances.
    auto* top = hud->GetComponent<CtTarget>();
    EXPECT_EQ(top->m_Node.get(), life2->Find("Heart"));
    EXPECT_EQ(top->m_Other.get(), icon1);
    ASSERT_EQ(top->m_List.size(), 2u);
    EXPECT_EQ(top->m_List[0].get(), icon1);
    EXPECT_EQ(top->m_List[1].get(), life2->GetComponent<CtTarget>());
}

TEST_F(InstantiateTest, AwakeSeesAWiredTreeParentsFirstThenOnEnable) {
    std::vector<std::string> log;
    // Has to be set before the build, since Awake runs inside it.
    CtTarget::awakeLog = &log;
    Node* a = Make("prefabs/order");
    // The pointer is static and log is local, so it is cleared before log goes away; a CtTarget in
    // a later test would otherwise find it dangling.
    CtTarget::awakeLog = nullptr;
    ExpectNoErrors();
    // Every Awake comes before the first OnEnable, and a parent wakes before its child, as C does
    // before D.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "B1.Awake", "B2.Awake", "C.Awake", "D.Awake",
                                             "A.OnEnable", "B1.OnEnable"}));
    auto* ta = a->GetComponent<CtTarget>();
    auto* td = a->Find("C/D")->GetComponent<CtTarget>();
    // Noted during Awake, because looking at the references now could not tell when they were set.
    // A points at D, which wakes last, so references across the tree must be wired before the
    // first Awake.
    EXPECT_TRUE(ta->refsSetAtAwake);
    EXPECT_EQ(ta->m_Other.get(), td);
    EXPECT_EQ(td->m_Other.get(), ta);  // ":CtTarget" is a component of the root
}

TEST_F(InstantiateTest, PositionAndRotationAreWorldValuesUnderTheParent) {
    Node* parent = tw.CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    const platform::Prefab* arrow = resources().LoadPrefab("prefabs/bullets/arrow");
    Node* placed =
        platform::Instantiate(arrow, *parent, platform::Vec3{1, 2, 0}, platform::Quat::Euler(0, 0, 45));
    EXPECT_EQ(placed->parent(), parent);
    // The parent stands at x = 10. Had the position been taken as local, the world x would read 11
    // instead of 1.
    EXPECT_TRUE(platform::ApproxEqual(placed->position(), platform::Vec3{1, 2, 0}));
    EXPECT_TRUE(platform::ApproxEqual(placed->rotation(), platform::Quat::Euler(0, 0, 45)));
    EXPECT_EQ(placed->localScale(), (platform::Vec3{0.5f, 0.5f, 1}));

    // Every build is a fresh tree from the read-only document.
    Node* second = platform::Instantiate(arrow, *parent);
    EXPECT_NE(second, placed);
    EXPECT_EQ(second->localPosition(), platform::Vec3::Zero());
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(InstantiateTest, SceneDocumentBuildsItsRootsAndResolvesAcrossThem) {
    ASSERT_TRUE(platform::BuildScene(tw.world(), tw.scene(), "Test"));
    ExpectNoErrors();
    // Stops the test here on a wrong count, since both roots are indexed next.
    ASSERT_EQ(tw.scene().roots().size(), 2u);
    Node* managers = tw.scene().roots()[0];
    Node* hud = tw.scene().roots()[1];
    EXPECT_EQ(managers->name(), "Managers");
    EXPECT_EQ(hud->name(), "Hud");
    auto* m = managers->GetComponent<CtTarget>();
    // Managers is the first root yet refers into the second, so references can be resolved only
    // once the later root exists.
    EXPECT_EQ(m->m_Node.get(), hud->Find("Life1/Heart"));
    EXPECT_EQ(m->m_Other.get(), hud->GetComponent<CtTarget>());

    // Comes after ExpectNoErrors on purpose, as a missing scene adds a line to the error list.
    EXPECT_FALSE(platform::BuildScene(tw.world(), tw.scene(), "Nowhere"));
    EXPECT_EQ(resources().errors().lines().back(),
              "missing scene \"Nowhere\" (no file content/scenes/Nowhere.json)");
}

// A scene name comes from the command line or from content: it never opens a file outside the folder.
TEST(SceneNameTest, StaysInsideTheContentFolder) {
    // The second file really exists outside the content folder, at the place "../../outside/x"
    // leads to from scenes/. A refusal therefore comes from the name itself and not from a file
    // that could not be found.
    const test::TempContent content(
        test::TempContent::Files{{"scenes/Game.json", R"({"roots": [{"name": "In"}]})"},
                                 {"../outside/x.json", R"({"roots": [{"name": "Out"}]})"}});
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    for (const char* name :
         {"../../outside/x", "/tmp/x", "sub/../../../outside/x", "..\\..\\outside\\x", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::BuildScene(tw.world(), tw.scene(), name));
        EXPECT_EQ(tw.world().resources().errors().lines().back(),
                  platform::QuoteText(name) + " is not a scene inside the content folder");
        // A refused name must leave nothing behind; the count of one root after the loop depends
        // on it too.
        EXPECT_TRUE(tw.scene().roots().empty());
    }
    EXPECT_TRUE(platform::BuildScene(tw.world(), tw.scene(), "Game"));
    ASSERT_EQ(tw.scene().roots().size(), 1u);
    // The root names tell the two files apart: "Out" here would mean the wrong one was read.
    EXPECT_EQ(tw.scene().roots()[0]->name(), "In");
}

}  // namespace
