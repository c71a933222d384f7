#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Sequence.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;
using platform::Ref;
using platform::Sequence;

namespace {

// A component whose hooks run whatever the test gives them, and write "<tag>.<Hook>" to a shared log.
class Hooked : public Component {
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onEnable, onDisable, onDestroy, onStart, onUpdate;

    Sequence Forever() {
        while (true) {
            Write("tick");
            co_await platform::NextFrame();
        }
    }

protected:
    void OnEnable() override { Run("OnEnable", onEnable); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }

private:
    void Write(const char* what) {
        if (log != nullptr) {
            log->push_back(tag + "." + what);
        }
    }
    void Run(const char* hook, const std::function<void()>& fn) {
        Write(hook);
        if (fn) {
            fn();
        }
    }
};

class HookReentryTest : public ::testing::Test {
protected:
    Hooked* Add(Node* node, std::string tag) {
        auto* h = node->AddComponent<Hooked>();
        h->tag = std::move(tag);
        h->log = &calls;
        return h;
    }
    size_t Count(const std::string& line) const { return std::count(calls.begin(), calls.end(), line); }

    std::vector<std::string> calls;  // outlives the world, whose teardown still writes to it
    test::TestWorld tw;
};

}  // namespace

// A hook that hides its own node while the node is being shown: the components after it must not be
// enabled on a hidden node, or their OnEnable and OnDisable no longer pair.
TEST_F(HookReentryTest, OnEnableThatHidesItsNodeLeavesTheRestDisabled) {
    Node* node = tw.CreateNode("n");
    Hooked* a = Add(node, "a");
    Add(node, "b");
    node->SetActive(false);
    calls.clear();
    a->onEnable = [node] { node->SetActive(false); };
    node->SetActive(true);
    EXPECT_FALSE(node->activeInHierarchy());
    EXPECT_EQ(Count("b.OnEnable"), Count("b.OnDisable"));
    a->onEnable = nullptr;
    node->SetActive(true);
    EXPECT_EQ(Count("b.OnEnable"), 1u);
}

// DestroyImmediate of a sibling from a teardown hook must not make the loop skip the next component.
TEST_F(HookReentryTest, DestroyImmediateFromAHookSkipsNoSibling) {
    Node* node = tw.CreateNode("n");
    Hooked* a = Add(node, "a");
    Hooked* b = Add(node, "b");
    Hooked* c = Add(node, "c");
    b->onDisable = [a] { platform::DestroyImmediate(a); };
    tw.Step();
    node->SetActive(false);
    EXPECT_EQ(Count("c.OnDisable"), 1u);
    node->SetActive(true);
    calls.clear();

    b->onDisable = nullptr;
    Add(node, "d");
    c->onDestroy = [b] { platform::DestroyImmediate(b); };
    platform::Destroy(node);
    tw.Step();
    EXPECT_EQ(Count("b.OnDestroy"), 1u);
    EXPECT_EQ(Count("d.OnDestroy"), 1u);
}

// A teardown hook that moves a live node (with a running sequence) into the tree being destroyed: the
// newcomer goes with the tree, so it must be torn down too, and its sequence must not outlive it.
TEST_F(HookReentryTest, NodeMovedIntoADyingTreeIsTornDownWithIt) {
    Node* dying = tw.CreateNode("dying");
    Hooked* a = Add(dying, "a");
    Node* other = tw.CreateNode("other");
    Hooked* o = Add(other, "o");
    o->StartSequence(o->Forever());
    a->onDestroy = [other, dying] { other->SetParent(dying); };
    platform::Destroy(dying);
    tw.Step();
    tw.Step(2);
    EXPECT_EQ(Count("o.OnDestroy"), 1u);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

// A teardown hook that takes a child out of the dying tree: the siblings after it are still torn down.
TEST_F(HookReentryTest, ChildMovedOutDuringTeardownSkipsNoSibling) {
    Node* root = tw.CreateNode("root");
    Node* first = tw.CreateNode("first", root);
    Node* second = tw.CreateNode("second", root);
    Hooked* f = Add(first, "f");
    Add(second, "s");
    f->onDisable = [first] { first->SetParent(nullptr); };
    platform::Destroy(root);
    tw.Step();
    EXPECT_EQ(Count("s.OnDestroy"), 1u);
}

// Sequences stopped from inside themselves or from their owner's destruction in the middle of a step.
TEST_F(HookReentryTest, SequenceThatDestroysItsOwnerImmediately) {
    Node* node = tw.CreateNode("n");
    Hooked* a = Add(node, "a");
    struct Local {
        static Sequence Run(Hooked* self) {
            co_await platform::NextFrame();
            platform::DestroyImmediate(self);
            co_await platform::NextFrame();
        }
    };
    a->StartSequence(Local::Run(a));
    tw.Step(3);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

// A scene reload whose teardown hooks raise hooks elsewhere, add components and destroy nodes.
TEST_F(HookReentryTest, SceneTeardownHooksThatReachOtherNodes) {
    Node* first = tw.CreateNode("first");
    Node* second = tw.CreateNode("second");
    Hooked* a = Add(first, "a");
    Hooked* b = Add(second, "b");
    b->StartSequence(b->Forever());
    a->onDestroy = [second, this] {
        platform::Destroy(second);
        Add(second, "late");
        tw.scene().CreateNode("fresh");
        (void)tw.scene().FindObjectsOfType<Hooked>(true);
    };
    b->onDestroy = [first] { first->SetActive(false); };
    tw.Step();
    tw.scene().DestroyAll();
    EXPECT_EQ(tw.scene().nodeCount(), 0u);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

// An Update that ends one later component, disables another and adds many (the update list grows while
// it is walked, far past the entries the pass reads ahead): neither of the two runs again, the newcomers
// wait for the next frame, and every other component still updates once a frame.
TEST_F(HookReentryTest, UpdateThatEndsDisablesAndAddsOthersSkipsThemAndNoOneElse) {
    Node* node = tw.CreateNode("n");
    Hooked* first = Add(node, "first");
    std::vector<Hooked*> rest;
    for (int i = 0; i < 60; ++i) {
        rest.push_back(Add(node, "c" + std::to_string(i)));
    }
    tw.Step();
    calls.clear();
    bool done = false;
    first->onUpdate = [&] {
        if (done) {
            return;
        }
        done = true;
        platform::DestroyImmediate(rest[40]);
        rest[41]->SetEnabled(false);
        for (int i = 0; i < 100; ++i) {
            Add(node, "new" + std::to_string(i));
        }
    };
    tw.Step();
    EXPECT_EQ(Count("c40.Update"), 0u);
    EXPECT_EQ(Count("c41.Update"), 0u);
    EXPECT_EQ(Count("c39.Update"), 1u);
    EXPECT_EQ(Count("c42.Update"), 1u);
    EXPECT_EQ(Count("c59.Update"), 1u);
    EXPECT_EQ(Count("new0.Update"), 0u);
    tw.Step();
    EXPECT_EQ(Count("c41.Update"), 0u);
    EXPECT_EQ(Count("c42.Update"), 2u);
    EXPECT_EQ(Count("new0.Update"), 1u);
    EXPECT_EQ(Count("new99.Update"), 1u);
}
