/*
 * Checks when component hooks run by having recorders append a line per hook call to one shared
 * log and comparing that log with the exact expected order. The fixture points the log at its own
 * vector, the tests build nodes, wake them, step the world frame by frame and drain the log after
 * the part they look at. Waking, enabling and disabling show up in the log straight away, while
 * Start, the updates and deferred destruction need a step. Further tests cover transforms, which
 * hooks a class is called for, and how destroyed nodes leave their lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;
using platform::Ref;

namespace {

// Records every hook call as "<name>.<Hook>".
class Recorder : public Component {
public:
    // Static, so recorders built from prefab JSON reach the same log without being handed a
    // pointer. While it is null, hooks still run but write nothing.
    static inline std::vector<std::string>* log = nullptr;
    std::string tag;

    // Binds the "tag" key of the prefab JSON to the member, which is how a built recorder gets its
    // name before its first hook.
    void Fields(platform::FieldVisitor& f) override { f("tag", tag); }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) {
        if (log != nullptr) {
            log->push_back(tag + "." + hook);
        }
    }
};

RR_REGISTER_COMPONENT(Recorder);

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::log = &calls; }
    // Runs before the fixture's members are destroyed. calls is declared after tw and so dies
    // first; with the log nulled here, hooks raised by the world's own teardown do not write into
    // a dead vector.
    void TearDown() override { Recorder::log = nullptr; }

    // Attaches a recorder without waking it: no hook runs until the test calls WakeTree. The tag
    // is set before the node takes ownership, so even Awake is logged under the right name.
    Recorder* Add(Node* node, std::string tag) {
        auto owned = std::make_unique<Recorder>();
        owned->tag = std::move(tag);
        return static_cast<Recorder*>(node->AddComponentUnawoken(std::move(owned)));
    }
    // Hands over the log and leaves it empty, so an expectation sees only the calls made since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    test::TestWorld tw;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, BuiltTreeWakesParentsFirstThenEnablesActiveOnes) {
    Node* root = tw.CreateNode("root");
    Node* child = tw.CreateNode("child", root);
    Node* hidden = tw.CreateNode("hidden", root);
    // Hidden before waking: h still gets its Awake with the rest of the tree, but no OnEnable.
    hidden->SetActive(false);
    Add(root, "a");
    Add(root, "b");
    Add(child, "c");
    Add(hidden, "h");
    tw.scene().WakeTree(root);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "h.Awake", "a.OnEnable",
                                                "b.OnEnable", "c.OnEnable"}));

    // The passes run one after another over all components, not hook by hook per component: three
    // Starts, then three Updates, then three LateUpdates.
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update",
                                                "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));

    // Activating the hidden node enables it; Start comes at the next update pass, before its Update.
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"h.OnEnable"}));
    tw.Step();
    auto frame = Take();
    // Stops the test before the indexing below if the frame logged too little. h.Start is expected
    // first although h was enabled last, because the Starts come before the Updates of a and b.
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0], "h.Start");
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "h.Update"), 1);

    // Deactivating the root reaches its active descendants; nothing of the tree updates afterwards.
    root->SetActive(false);
    // h is in the list because its node was activated above; when the tree first woke it was not
    // enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "c.OnDisable", "h.OnDisable"}));
    tw.Step();
    EXPECT_TRUE(Take().empty());

    // A destroy waits for the end of the frame: OnDestroy for everything, OnDisable only for the enabled.
    root->SetActive(true);
    // Drops the OnEnable calls of the reactivated tree, so the check after Destroy shows that the
    // call itself raises no hook.
    Take();
    platform::Destroy(child);
    EXPECT_TRUE(Take().empty());
    tw.Step();
    auto last = Take();
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], "c.OnDisable");
    EXPECT_EQ(last.back(), "c.OnDestroy");
}

// Hooks go depth first in the order of the JSON: a, then h, then c. On destruction the components
// end one by one, OnDisable directly followed by OnDestroy, and h has no OnDisable because it was
// never enabled.
TEST_F(LifecycleTest, InstantiatedPrefabWakesWholeTreeAfterItsFieldsAreSet) {
    Node* root = tw.Build(R"({"name": "root", "components": [{"type": "Recorder", "tag": "a"}],
        "children": [{"name": "off", "active": false, "components": [{"type": "Recorder", "tag": "h"}]},
                     {"name": "on", "components": [{"type": "Recorder", "tag": "c"}]}]})");
    ASSERT_NE(root, nullptr);
    // The tags were set before any hook ran: every line names its component.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Awake", "h.Awake", "c.Awake", "a.OnEnable", "c.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate",
                                                "c.LateUpdate"}));
    platform::Destroy(root);
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "h.OnDestroy", "c.OnDisable",
                                                "c.OnDestroy"}));
    EXPECT_EQ(tw.scene().nodeCount(), 0u);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadEmptyAfter) {
    Node* node = tw.CreateNode("n");
    Recorder* rec = Add(node, "r");
    tw.scene().WakeTree(node);
    Ref<Node> nodeRef = node;
    Ref<Recorder> compRef = rec;
    tw.Step();
    Take();

    platform::Destroy(node);
    // Until the frame ends a pending object is still whole: refs to it hold, and searches find it.
    EXPECT_TRUE(nodeRef);
    EXPECT_TRUE(compRef);
    EXPECT_EQ(tw.scene().FindObjectsOfType<Recorder>().size(), 1u);
    tw.Step();
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_TRUE(tw.scene().FindObjectsOfType<Recorder>(true).empty());
    // Pending destroy: no Update in the frame of its end.
    auto frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "r.Update"), 0);
}

TEST_F(LifecycleTest, SceneReloadDestroysEverythingAndBuildsAfresh) {
    int built = 0;
    tw.world().SetSceneBuilder([&](platform::World&, platform::Scene& scene, const std::string& name) {
        ++built;
        Node* n = scene.CreateNode(name);
        auto owned = std::make_unique<Recorder>();
        owned->tag = name;
        n->AddComponentUnawoken(std::move(owned));
        // The builder adds its component unawoken, so it has to wake the tree itself; the
        // "two.Awake" expected below comes from this call.
        scene.WakeTree(n);
        return true;
    });
    tw.world().LoadSceneNow("one");
    tw.Step();
    // A Ref, not a raw pointer, so that after the reload the test can ask whether the component is
    // gone without touching freed memory.
    Ref<Recorder> first = tw.scene().FindObjectOfType<Recorder>();
    ASSERT_TRUE(first);
    Take();

    tw.world().LoadScene("two");
    EXPECT_EQ(tw.scene().name(), "one");  // carried out at the end of the frame
    tw.Step();
    EXPECT_EQ(tw.scene().name(), "two");
    EXPECT_FALSE(first);
    auto frame = Take();
    // Only the end of the frame matters here: "one" still has its ordinary updates first. The last
    // four calls show the old scene torn down completely before the new one wakes.
    const std::vector<std::string> tail(frame.end() - 4, frame.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(tw.scene().FindObjectOfType<Recorder>()->tag, "two");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsNodeAlive) {
    Node* node = tw.CreateNode("n");
    Recorder* rec = Add(node, "r");
    tw.scene().WakeTree(node);
    tw.Step();
    Take();
    // Switching a component raises its hook inside the call, with no step needed. Switching it
    // back on gives OnEnable alone, not a second Awake.
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    tw.Step();
    EXPECT_TRUE(Take().empty());
    rec->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyImmediateEndsAComponentAtOnce) {
    Node* node = tw.CreateNode("n");
    Recorder* rec = Add(node, "r");
    tw.scene().WakeTree(node);
    Ref<Recorder> ref = rec;
    // Both closing hooks run inside this call and the ref empties at once, unlike with Destroy.
    // The component has not had a frame yet, so the empty log after the later step also shows that
    // its outstanding Start was dropped.
    platform::DestroyImmediate(rec);
    EXPECT_FALSE(ref);
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    tw.Step();
    EXPECT_TRUE(Take().empty());
}

TEST(TransformTest, WorldValuesFollowTheParentAndSurviveReparenting) {
    test::TestWorld tw;
    Node* parent = tw.CreateNode("p");
    Node* child = tw.CreateNode("c", parent);
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(platform::Quat::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1, 0, 0) doubles to (2, 0,
    // 0), turns by 90 degrees about z to (0, 2, 0), and moves to (10, 2, 0).
    const platform::Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->InverseTransformPoint(p).x, 0, 1e-4);

    // With true the world values are kept: as a root the child must now carry the factor 2 itself,
    // which it had from its parent before. The later call with false is checked only through the
    // path, where "c" becomes "p/c".
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 10, 1e-4);
    EXPECT_NEAR(child->position().y, 2, 1e-4);
    EXPECT_NEAR(child->lossyScale().x, 2, 1e-4);
    EXPECT_EQ(tw.scene().Find("c"), child);
    child->SetParent(parent, false);
    EXPECT_EQ(tw.scene().Find("p/c"), child);
}

}  // namespace

namespace {

class Counting : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
// Declares nothing itself, so its Update can be found only through the base class.
class InheritsUpdate final : public Counting {};
class Quiet : public Component {};
// The override is public here and protected in the other classes; HooksOf must recognise it either
// way.
class LateOnly : public Component {
public:
    void LateUpdate() override {}
};

}  // namespace

// The scene calls only the hooks a class overrides, and an override inherited from a base counts.
TEST_F(LifecycleTest, OnlyOverriddenFrameHooksAreCalledIncludingInheritedOnes) {
    // Checked while compiling: a wrong set of hooks breaks the build instead of failing the test.
    static_assert(Component::HooksOf<Quiet>() == 0);
    static_assert(Component::HooksOf<Counting>() == Component::kUpdateHook);
    static_assert(Component::HooksOf<InheritsUpdate>() == Component::kUpdateHook);
    static_assert(Component::HooksOf<LateOnly>() == Component::kLateUpdateHook);
    static_assert(Component::HooksOf<Recorder>() == Component::kAllHooks);

    auto* inherited = tw.CreateNode("a")->AddComponent<InheritsUpdate>();
    tw.Step();
    tw.Step();
    EXPECT_EQ(inherited->updates, 2);
}

// A component hidden before its first frame gets no Start while hidden, then exactly one once shown, and
// components shown together start in the order they woke, whatever order they were shown in.
TEST_F(LifecycleTest, HiddenComponentsStartOnceWhenShownInTheOrderTheyWoke) {
    Node* first = tw.CreateNode("first");
    Node* second = tw.CreateNode("second");
    first->SetActive(false);
    second->SetActive(false);
    Add(first, "a");
    Add(second, "b");
    // Fixes the waking order as a, b. The nodes are shown in the opposite order below, so Starts
    // in the order a, b can only follow from waking.
    tw.scene().WakeTrees({first, second});
    for (int i = 0; i < 3; ++i) {
        tw.Step();
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "b.Awake"}));
    second->SetActive(true);
    first->SetActive(true);
    Take();
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
    // Hiding and showing a started component gives it no second Start. It also keeps its place: a
    // rejoins after b has stayed enabled, yet still updates before it.
    first->SetActive(false);
    first->SetActive(true);
    Take();
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

namespace {

// An interface before Component among the bases: the component part sits after it in the object, so a
// hook called from the update list must still reach the whole object.
class Labelled {
public:
    virtual ~Labelled() = default;
    virtual int label() const { return 7; }
    int padding[5] = {};
};

class SecondBase : public Labelled, public Component {
public:
    int updates = 0;
    int lates = 0;
    // Holds the address Update ran on, to be compared with the start of the whole object, not of
    // its component part.
    const void* seenSelf = nullptr;

protected:
    void Update() override {
        ++updates;
        seenSelf = this;
    }
    // Goes through the other base's virtual function, so a wrongly adjusted this would show in the
    // sum. Two frames of 7 give the expected 14.
    void LateUpdate() override { lates += label(); }
};

class SecondBaseChild : public SecondBase {
protected:
    // Adds 100 where the base adds 1, so the total tells which override ran: two frames must give
    // exactly 200.
    void Update() override { updates += 100; }
};

}  // namespace

TEST_F(LifecycleTest, HooksReachTheWholeObjectWhateverItsBasesAndMostDerivedOverride) {
    auto* a = tw.CreateNode("a")->AddComponent<SecondBase>();
    auto* b = tw.CreateNode("b")->AddComponent<SecondBaseChild>();
    // Added through a pointer to Component, so the static type says nothing about the overrides;
    // the hooks must still be found from the object. The cast back shifts the pointer from the
    // component part to the SecondBase.
    auto* c = static_cast<SecondBase*>(
        tw.CreateNode("c")->AddComponent(std::unique_ptr<Component>(std::make_unique<SecondBaseChild>())));
    tw.Step();
    tw.Step();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(a->seenSelf, a);
    EXPECT_EQ(a->lates, 14);
    EXPECT_EQ(b->updates, 200);
    EXPECT_EQ(c->updates, 200);
    EXPECT_EQ(c->lates, 14);
}

namespace {

// Looks its parent over while it is being destroyed: what the siblings destroyed before it look like.
class SiblingProbe : public Component {
public:
    // Null except during the step under test, so a probe destroyed at any other time records
    // nothing.
    static inline std::vector<std::string>* seen = nullptr;

protected:
    void OnDestroy() override {
        Node* parent = node()->parent();
        if (seen == nullptr || parent == nullptr) {
            return;
        }
        // Asks in two ways, by name and by walking the subtree, since a destroyed sibling must be
        // missing from both.
        seen->push_back(parent->Find("a") != nullptr ? "a found" : "a gone");
        seen->push_back(std::to_string(parent->GetComponentsInChildren<Recorder>(true).size()) +
                        " recorders");
    }
};

RR_REGISTER_COMPONENT(SiblingProbe);

}  // namespace

// Many roots and children end in one frame: they leave their lists together at its end, the survivors
// keep their order, and a hook run meanwhile finds nothing of a sibling destroyed before it.
TEST_F(LifecycleTest, NodesDestroyedTogetherLeaveTheirListsInOrderAtTheFramesEnd) {
    Node* parent = tw.CreateNode("parent");
    std::vector<Node*> children;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        children.push_back(tw.CreateNode(name, parent));
        Add(children.back(), name);
    }
    children[2]->AddComponent<SiblingProbe>();
    std::vector<Node*> roots;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(tw.CreateNode("root" + std::to_string(i)));
    }
    tw.scene().WakeTree(parent);
    tw.Step();
    const size_t nodesBefore = tw.scene().nodeCount();

    std::vector<std::string> seen;
    SiblingProbe::seen = &seen;
    // Takes the first, a middle and the last entry of both lists. a is destroyed before c, whose
    // probe looks for it, while e comes after and still counts.
    for (Node* n : {children[0], children[2], children[4], roots[0], roots[3], roots[5]}) {
        platform::Destroy(n);
    }
    tw.Step();
    // seen is local to this test, and the static pointer would otherwise outlive it.
    SiblingProbe::seen = nullptr;

    // b, c (itself, ending), d and e: not a, destroyed before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"a gone", "4 recorders"}));
    std::vector<std::string> names;
    for (Node* child : parent->children()) {
        names.push_back(child->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(parent->childCount(), 2u);
    // The indices have closed up: d moved from 3 to 1. The saved pointers at 0, 2 and 4 refer to
    // destroyed nodes by now and must not be used.
    EXPECT_EQ(parent->GetChild(1), children[3]);
    names.clear();
    for (Node* root : tw.scene().roots()) {
        // A prefix test: "parent" is a root too and is left out of the comparison.
        if (root->name().rfind("root", 0) == 0) {
            names.push_back(root->name());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"root1", "root2", "root4"}));
    EXPECT_EQ(tw.scene().nodeCount(), nodesBefore - 6);
    EXPECT_EQ(tw.scene().FindObjectsOfType<Recorder>(true).size(), 2u);
}
