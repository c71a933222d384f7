#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Plane.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Rays from the camera side (z = -10) straight into the depth, as the game casts them.
Ray IntoDepth(float x, float y) {
    return Ray({x, y, -10.0f}, {0.0f, 0.0f, 1.0f});
}

class RaycastTest : public ::testing::Test {
protected:
    BoxCollider* Box(const char* name, Vec3 position, int layer = 0, Vec2 size = {1.0f, 1.0f},
                     Node* parent = nullptr) {
        Node* n = world.CreateNode(name, parent);
        n->SetLocalPosition(position);
        n->SetLayer(layer);
        auto* box = n->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    bool Cast(const Ray& ray, float maxDistance = Physics::kInfinity, int mask = PhysicsLayers::kAllLayers) {
        hit = {};
        return Physics::Raycast(world.scene(), ray, hit, maxDistance, mask);
    }

    test::TestWorld world;
    RaycastHit hit;
};

TEST_F(RaycastTest, NearestHitWithPointAndDistance) {
    Box("far", {0, 0, 2});
    BoxCollider* near = Box("near", {0, 0, 0});
    Box("middle", {0, 0, 1});
    ASSERT_TRUE(Cast(IntoDepth(0.2f, -0.3f)));
    EXPECT_EQ(hit.collider, near);
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    EXPECT_TRUE(ApproxEqual(hit.point, Vec3{0.2f, -0.3f, 0.0f}));
    // Outside every box, and behind the origin.
    EXPECT_FALSE(Cast(IntoDepth(0.6f, 0.0f)));
    EXPECT_FALSE(Cast(Ray({0, 0, 5}, {0, 0, 1})));
    // From the far side the order reverses.
    ASSERT_TRUE(Cast(Ray({0, 0, 10}, {0, 0, -1})));
    EXPECT_EQ(hit.collider->node()->name(), "far");
}

TEST_F(RaycastTest, LayerMaskPicksLayers) {
    const int gridSlot = LayerMask::NameToLayer(world.world(), "GridSlot");
    const int sellZone = LayerMask::NameToLayer(world.world(), "SellZone");
    ASSERT_EQ(gridSlot, 1);
    Box("object", {0, 0, -1}, LayerMask::NameToLayer(world.world(), "GridObject"));
    BoxCollider* slot = Box("slot", {0, 0, 0}, gridSlot);
    BoxCollider* sell = Box("sell", {0, 0, 1}, sellZone);
    ASSERT_TRUE(Cast(IntoDepth(0, 0), 20.0f, LayerMask::Get(world.world(), "GridSlot")));
    EXPECT_EQ(hit.collider, slot);
    ASSERT_TRUE(Cast(IntoDepth(0, 0), 20.0f, LayerMask::Get(world.world(), "SellZone", "ChoiceSlot")));
    EXPECT_EQ(hit.collider, sell);
    EXPECT_FALSE(Cast(IntoDepth(0, 0), 20.0f, LayerMask::Get(world.world(), "ChoiceSlot")));
    EXPECT_FALSE(Cast(IntoDepth(0, 0), 20.0f, LayerMask::Get(world.world(), "NoSuchLayer")));
    EXPECT_TRUE(Cast(IntoDepth(0, 0), 20.0f, PhysicsLayers::kAllLayers));
    EXPECT_EQ(hit.collider->node()->name(), "object");
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveNodesAreSkipped) {
    BoxCollider* front = Box("front", {0, 0, 0});
    BoxCollider* back = Box("back", {0, 0, 1});
    front->SetEnabled(false);
    ASSERT_TRUE(Cast(IntoDepth(0, 0)));
    EXPECT_EQ(hit.collider, back);
    back->node()->SetActive(false);
    EXPECT_FALSE(Cast(IntoDepth(0, 0)));
    // Under an inactive parent.
    Node* parent = world.CreateNode("parent");
    BoxCollider* child = Box("child", {0, 0, 2}, 0, {1, 1}, parent);
    parent->SetActive(false);
    EXPECT_FALSE(Cast(IntoDepth(0, 0)));
    parent->SetActive(true);
    ASSERT_TRUE(Cast(IntoDepth(0, 0)));
    EXPECT_EQ(hit.collider, child);
    front->SetEnabled(true);
    ASSERT_TRUE(Cast(IntoDepth(0, 0)));
    EXPECT_EQ(hit.collider, front);
}

TEST_F(RaycastTest, MaximumDistance) {
    BoxCollider* at10 = Box("at10", {0, 0, 0});
    Box("at15", {0, 0, 5});
    EXPECT_FALSE(Cast(IntoDepth(0, 0), 9.99f));
    ASSERT_TRUE(Cast(IntoDepth(0, 0), 10.0f));
    EXPECT_EQ(hit.collider, at10);
    at10->SetEnabled(false);
    EXPECT_FALSE(Cast(IntoDepth(0, 0), 14.0f));
    EXPECT_TRUE(Cast(IntoDepth(0, 0), 20.0f));
    EXPECT_FALSE(Cast(IntoDepth(0, 0), -1.0f));
    // A diagonal ray measures distance along itself.
    ASSERT_TRUE(Cast(Ray({-5, 0, 0}, {1, 0, 1}), 8.0f));
    EXPECT_NEAR(hit.distance, 5.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_TRUE(ApproxEqual(hit.point, Vec3{0, 0, 5}, 1e-4f));
}

TEST_F(RaycastTest, BoxFollowsRotationScaleAndOffset) {
    // 2 wide, 1 tall, turned a quarter: now 1 wide and 2 tall on screen.
    BoxCollider* turned = Box("turned", {0, 0, 0}, 0, {2, 1});
    turned->node()->SetLocalRotation(Quat::Euler(0, 0, 90));
    EXPECT_TRUE(Cast(IntoDepth(0.0f, 0.9f)));
    EXPECT_FALSE(Cast(IntoDepth(0.9f, 0.0f)));

    // A scaled parent stretches the child's box; the offset is in local units, so it stretches too.
    Node* parent = world.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({3, 1, 1});
    BoxCollider* stretched = Box("stretched", {0, 0, 0}, 0, {1, 1}, parent);
    EXPECT_TRUE(Cast(IntoDepth(11.4f, 0.0f)));
    EXPECT_FALSE(Cast(IntoDepth(11.6f, 0.0f)));
    stretched->SetOffset({1, 0});
    EXPECT_TRUE(Cast(IntoDepth(14.4f, 0.0f)));
    EXPECT_FALSE(Cast(IntoDepth(10.0f, 0.0f)));
    // A zero scale is an empty box, not a crash.
    parent->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(Cast(IntoDepth(10.0f, 0.0f)));

    // Tilted 45 degrees about y: the ray meets the slanted plane earlier or later along the depth.
    BoxCollider* tilted = Box("tilted", {0, 20, 0}, 0, {2, 1});
    tilted->node()->SetLocalRotation(Quat::Euler(0, 45, 0));
    ASSERT_TRUE(Cast(IntoDepth(0.5f, 20.0f)));
    EXPECT_EQ(hit.collider, tilted);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_FALSE(Cast(IntoDepth(0.75f, 20.0f)));  // local x = 0.75 * sqrt(2) > 1
    // Edge-on: the ray lies in the box's plane.
    tilted->node()->SetLocalRotation(Quat::Euler(0, 90, 0));
    EXPECT_FALSE(Cast(IntoDepth(0.0f, 20.0f)));
}

TEST_F(RaycastTest, EqualDistanceGoesToTheFirstCreated) {
    BoxCollider* first = Box("first", {0, 0, 0});
    Box("second", {0.2f, 0, 0});
    ASSERT_TRUE(Cast(IntoDepth(0.1f, 0)));
    EXPECT_EQ(hit.collider, first);
}

// Between two casts of the same frame a collider moves, another appears and a third goes: each cast
// sees the scene as it is. A slanted ray over a row of boxes hits the nearest along it.
TEST_F(RaycastTest, CastsSeeMovedAddedAndDestroyedCollidersAtOnce) {
    BoxCollider* mover = Box("mover", {0, 0, 0});
    ASSERT_TRUE(Cast(IntoDepth(0, 0)));
    mover->node()->SetPosition({5, 0, 0});
    EXPECT_FALSE(Cast(IntoDepth(0, 0)));
    ASSERT_TRUE(Cast(IntoDepth(5, 0)));
    EXPECT_EQ(hit.collider, mover);
    BoxCollider* added = Box("added", {0, 0, 1});
    ASSERT_TRUE(Cast(IntoDepth(0, 0)));
    EXPECT_EQ(hit.collider, added);
    DestroyImmediate(added);
    EXPECT_FALSE(Cast(IntoDepth(0, 0)));

    // Boxes at x = 10, 12, ..., 28, each one deeper than the last; the ray runs along +x at depth 3.
    for (int i = 0; i < 10; ++i) {
        BoxCollider* wall = Box("wall", {10.0f + 2.0f * static_cast<float>(i), 30, 0});
        wall->node()->SetLocalRotation(Quat::Euler(0, 90, 0));
        wall->SetSize({10, 1});
    }
    ASSERT_TRUE(Cast(Ray({0, 30, 3}, {1, 0, 0})));
    EXPECT_NEAR(hit.point.x, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    ASSERT_TRUE(Cast(Ray({40, 30, 3}, {-1, 0, 0})));
    EXPECT_NEAR(hit.point.x, 28.0f, 1e-4f);
    EXPECT_FALSE(Cast(Ray({0, 30, 3}, {1, 0, 0}), 9.5f));
}

TEST(PlaneTest, RaycastFromEitherSide) {
    const Plane plane({0, 0, -1}, Vec3{0, 0, 0});
    float enter = 0;
    EXPECT_TRUE(plane.Raycast(Ray({1, 2, -10}, {0, 0, 1}), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    EXPECT_TRUE(plane.Raycast(Ray({0, 0, 4}, {0, 0, -2}), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(plane.Raycast(Ray({0, 0, -10}, {0, 0, -1}), enter));  // pointing away
    EXPECT_FLOAT_EQ(enter, -10.0f);
    EXPECT_FALSE(plane.Raycast(Ray({0, 0, -10}, {1, 0, 0}), enter));  // parallel
    EXPECT_FLOAT_EQ(enter, 0.0f);
    // A plane off the origin, tilted.
    const Plane tilted({0, 1, -1}, Vec3{0, 3, 0});
    const Ray down({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(tilted.Raycast(down, enter));
    EXPECT_TRUE(ApproxEqual(down.GetPoint(enter), Vec3{0, 3, 0}, 1e-5f));
}

TEST(PhysicsLayersTest, NamesFromContent) {
    EXPECT_EQ(PhysicsLayers().LayerToName(1), "") << "the engine names no layer of the game";
    test::TestWorld world;  // the shipped content
    PhysicsLayers& layers = PhysicsLayers::Of(world.world());
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("SellZone"), 4);
    EXPECT_EQ(layers.LayerToName(2), "GridObject");
    EXPECT_EQ(layers.GetMask({"GridSlot", "ChoiceSlot"}), (1 << 1) | (1 << 3));
    EXPECT_EQ(layers.NameToLayer(""), -1);  // unnamed layers are not found by the empty name
    EXPECT_EQ(layers.LayerToName(40), "");

    EXPECT_EQ(layers.SetNames({"Default", "", "Water"}), "");
    EXPECT_EQ(layers.NameToLayer("Water"), 2);
    EXPECT_EQ(layers.NameToLayer("GridSlot"), -1);

    struct Bad {
        std::vector<std::string> names;
        const char* message;
    };
    const Bad bad[] = {
        {{"Water"}, "physics layers: layer 0 must be \"Default\""},
        {{}, "physics layers: layer 0 must be \"Default\""},
        {{"Default", "A", "A"}, "physics layers: \"A\" is named twice"},
        {std::vector<std::string>(33, ""), "physics layers: 33 names given, at most 32 exist"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(layers.SetNames(b.names), b.message);
        EXPECT_EQ(layers.NameToLayer("Water"), 2) << "a failed change leaves the table alone";
    }
}

}  // namespace
}  // namespace platform
