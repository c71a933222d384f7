#include "platform/input/PointerQuery.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

using platform::BoxCollider;
using platform::LayerMask;
using platform::Node;
using platform::PointerQuery;
using platform::Vec2;
using platform::Vec3;

namespace {

// A 540 x 960 screen with a camera 60 px to the unit, a slot collider at the origin with a piece in
// front of it (nearer the camera), both 1 × 1, and an interface button over the top of the screen.
struct Scene {
    test::TestWorld tw;
    Node* camera = MakeCamera();
    BoxCollider* slot = MakeBox("Slot", "GridSlot", 0.0f);
    BoxCollider* piece = MakeBox("Piece", "GridObject", -1.0f);
    Node* canvas = test::MakeCanvas(tw.scene());
    platform::Button* button = MakeButton();
    const PointerQuery& pointer = PointerQuery::Of(tw.world());

    static constexpr Vec2 kOnBoxes{270.0f, 480.0f};
    static constexpr Vec2 kOnButton{270.0f, 900.0f};
    static constexpr Vec2 kOnNothing{100.0f, 200.0f};

    Node* MakeCamera() {
        Node* n = tw.CreateNode("Camera");
        n->SetPosition({0, 0, -10});
        n->AddComponent<platform::Camera>()->SetOrthographicSize(8.0f);
        return n;
    }
    BoxCollider* MakeBox(const char* name, const char* layer, float z) {
        Node* n = tw.CreateNode(name);
        n->SetPosition({0, 0, z});
        n->SetLayer(LayerMask::NameToLayer(tw.world(), layer));
        return n->AddComponent<BoxCollider>();
    }
    platform::Button* MakeButton() {
        Node* n = test::MakeRect(tw.scene(), canvas, {0, 840}, {400, 200}, "Button");
        n->AddComponent<platform::Image>();
        return n->AddComponent<platform::Button>();
    }
};

TEST(PointerQueryTest, PressMoveAndReleaseEachAnswerWhereTheyHappened) {
    Scene s;
    // Down on the boxes and moved onto the button before the frame: the press frame still answers for
    // the boxes.
    s.tw.PointerDown(Scene::kOnBoxes);
    s.tw.PointerMove(Scene::kOnButton);
    s.tw.Step();
    EXPECT_TRUE(s.pointer.pressed());
    EXPECT_TRUE(s.pointer.held());
    EXPECT_EQ(s.pointer.position(), Scene::kOnBoxes);
    ASSERT_TRUE(s.pointer.WorldHit(LayerMask::Get(s.tw.world(), "GridObject")));
    EXPECT_FALSE(s.pointer.UiTarget());

    s.tw.Step();  // the move
    EXPECT_FALSE(s.pointer.pressed());
    EXPECT_TRUE(s.pointer.moved());
    EXPECT_EQ(s.pointer.position(), Scene::kOnButton);
    EXPECT_EQ(s.pointer.pressPosition(), Scene::kOnBoxes);
    ASSERT_TRUE(s.pointer.UiTarget());
    EXPECT_EQ(s.pointer.UiTarget()->handler, s.button);

    s.tw.PointerUp(Scene::kOnNothing);
    s.tw.Step();
    EXPECT_TRUE(s.pointer.released());
    EXPECT_FALSE(s.pointer.held());
    EXPECT_EQ(s.pointer.position(), Scene::kOnNothing);
    EXPECT_FALSE(s.pointer.UiTarget());
    EXPECT_FALSE(s.pointer.WorldHit());
}

TEST(PointerQueryTest, WorldHitsTakeTheNearestColliderOnTheAskedLayers) {
    Scene s;
    s.tw.PointerDown(Scene::kOnBoxes + Vec2{30.0f, 0.0f});  // half a unit right of the centre
    s.tw.Step();
    const auto both = s.pointer.WorldHit(LayerMask::Get(s.tw.world(), "GridSlot", "GridObject"));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->collider, s.piece);  // in front
    EXPECT_NEAR(both->point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(both->point.z, -1.0f, 1e-4f);
    const auto slot = s.pointer.WorldHit(LayerMask::Get(s.tw.world(), "GridSlot"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->collider, s.slot);
    EXPECT_FALSE(s.pointer.WorldHit(LayerMask::Get(s.tw.world(), "SellZone")));
    EXPECT_FALSE(
        s.pointer.WorldHit(LayerMask::Get(s.tw.world(), "GridObject"), 5.0f));  // the piece is 9 units away
    s.piece->SetEnabled(false);
    EXPECT_EQ(s.pointer.WorldHit()->collider, s.slot);
}

TEST(PointerQueryTest, InterfaceAndWorldAreAskedEachOnTheirOwn) {
    Scene s;
    // The button covers the boxes: the interface target does not hide the colliders behind it.
    s.button->node()->GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, 0});
    s.tw.PointerDown(Scene::kOnBoxes);
    s.tw.Step();
    ASSERT_TRUE(s.pointer.UiTarget());
    EXPECT_EQ(s.pointer.UiTarget()->graphic, s.button->node()->GetComponent<platform::Image>());
    ASSERT_TRUE(s.pointer.WorldHit());
    EXPECT_EQ(s.pointer.WorldHit()->collider, s.piece);
    // Nothing is under a pointer off the screen, nor without a camera.
    s.tw.PointerMove({-5.0f, 480.0f});
    s.tw.Step();
    EXPECT_FALSE(s.pointer.onScreen());
    EXPECT_FALSE(s.pointer.UiTarget());
    EXPECT_FALSE(s.pointer.WorldHit());
    s.tw.PointerMove(Scene::kOnBoxes);
    s.tw.Step();
    s.camera->SetActive(false);
    EXPECT_FALSE(s.pointer.WorldRay());
    EXPECT_FALSE(s.pointer.WorldHit());
    EXPECT_TRUE(s.pointer.UiTarget());
}

}  // namespace
