/*
 * Checks the order in which drawables are painted, first to last, so later names cover earlier
 * ones. Sorting layer decides first, then sorting order, then depth with the farthest first, and
 * creation order settles what is left. A sorting group takes one place in that sequence for all
 * its members. The tests build sprites in a small scene and compare the resulting names as one
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

using platform::SpriteRenderer;

namespace {

struct DrawScene {
    test::TestWorld tw;
    // Must stay below tw: members are initialised in declaration order, and MakeCamera creates its
    // node in that world.
    platform::Camera* camera = MakeCamera();

    platform::Camera* MakeCamera() {
        platform::Node* n = tw.CreateNode("Camera");
        n->SetPosition({0, 0, -10});
        return n->AddComponent<platform::Camera>();
    }
    SpriteRenderer* Sprite(const char* name, const char* layer, int order, float z,
                           platform::Node* parent = nullptr) {
        platform::Node* n = tw.CreateNode(name, parent);
        // Sets the world position, so z means the same depth with or without a parent.
        n->SetPosition({0, 0, z});
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        return sr;
    }
    // Asks the render system afresh on each call, so a test can change the scene and compare
    // again.
    std::string Order() {
        std::string out;
        for (platform::Drawable* d : platform::RenderSystem::Of(tw.world()).DrawOrder(*camera)) {
            out += (out.empty() ? "" : " ") + d->node()->name();
        }
        return out;
    }
};

TEST(DrawOrderTest, LayerThenOrderThenDepthFarFirst) {
    DrawScene s;
    s.Sprite("fx", "Effects", -5, 0);
    s.Sprite("bg", "Background", 100, 0);
    s.Sprite("near", "Default", 0, -1);
    s.Sprite("far", "Default", 0, 5);
    s.Sprite("high", "Default", 2, 9);
    s.Sprite("tie1", "Default", 0, 0);
    s.Sprite("tie2", "Default", 0, 0);
    // bg comes first despite its order of 100 and fx last despite -5, because the layer outranks
    // the order. high has order 2 and covers near, although it lies deepest at z = 9. The rest
    // share order 0 and go from z = 5 to z = -1.
    EXPECT_EQ(s.Order(), "bg far tie1 tie2 near high fx");
    // Hidden or disabled drawables are left out; an unknown layer falls back to Default with a warning.
    s.tw.scene().Find("near")->SetActive(false);
    s.tw.scene().Find("tie1")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    s.tw.scene().Find("fx")->GetComponent<SpriteRenderer>()->SetSortingLayerName("Nowhere");
    EXPECT_TRUE(s.tw.Logged("unknown sorting layer \"Nowhere\""));
    // fx now counts as Default and keeps its order of -5, which puts it ahead of far.
    EXPECT_EQ(s.Order(), "bg fx far tie2 high");
}

// Drawables come and go in any order (bullets, effects); equal keys still draw in creation order.
TEST(DrawOrderTest, TiesKeepCreationOrderWhateverComesAndGoes) {
    DrawScene s;
    for (const char* name : {"a", "b", "c", "d"}) {
        s.Sprite(name, "Default", 0, 0);
    }
    // One sprite is switched off through its component and the other through its node; both must
    // get their old places back rather than join the end.
    s.tw.scene().Find("a")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    s.tw.scene().Find("c")->SetActive(false);
    EXPECT_EQ(s.Order(), "b d");
    s.tw.scene().Find("a")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    s.tw.scene().Find("c")->SetActive(true);
    s.Sprite("e", "Default", 0, 0);
    EXPECT_EQ(s.Order(), "a b c d e");
}

TEST(DrawOrderTest, SortingGroupsDrawTheirMembersAsOneUnit) {
    DrawScene s;
    platform::Node* character = s.tw.CreateNode("character");
    auto* group = character->AddComponent<platform::SortingGroup>();
    group->SetSortingOrder(1);
    // Inside, members sort among themselves; outside, the group's place counts, not theirs.
    s.Sprite("arm", "Default", 5, 0, character);
    s.Sprite("body", "Default", -100, 0, character);
    s.Sprite("before", "Default", 0, 0);
    s.Sprite("after", "Default", 2, 0);
    s.Sprite("effects", "Effects", -1, 0);
    // The group's order of 1 falls between before at 0 and after at 2. The members' own 5 and -100
    // only put body under arm.
    EXPECT_EQ(s.Order(), "before body arm after effects");
    group->SetSortingOrder(-1);
    EXPECT_EQ(s.Order(), "body arm before after effects");
    group->SetSortingLayerName("Effects");
    EXPECT_EQ(s.Order(), "before after body arm effects");  // a tie: the group was made first
}

TEST(DrawOrderTest, SortingLayersComeFromContentAndFaultyListsAreRefused) {
    test::TestWorld tw;
    const platform::SortingLayers& layers = platform::SortingLayers::Of(tw.world());
    EXPECT_GE(layers.IndexOf("Effects"), 0);
    // A lower index is drawn earlier, so the background lies beneath the effects.
    EXPECT_LT(layers.IndexOf("Background"), layers.IndexOf("Effects"));
    platform::SortingLayers fresh;
    // This list does contain Default, so the repeated name is its only fault.
    EXPECT_EQ(fresh.SetNames({"A", "Default", "A"}), "sorting layers: \"A\" is named twice");
    EXPECT_EQ(fresh.SetNames({"A", "B"}), "sorting layers: no \"Default\" layer");
    EXPECT_EQ(fresh.SetNames({}), "sorting layers: the list is empty");
    EXPECT_EQ(fresh.IndexOf("Effects"), 6);  // unchanged by the refused lists
}

}  // namespace
