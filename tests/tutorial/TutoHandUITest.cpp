#include "tutorial/TutoHandUI.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

constexpr const char* c_Normal = "@sprites/tutorial/hand.svg";
constexpr const char* c_Hold = "@sprites/tutorial/hand_pressed.svg";

// Moves the camera in its late update, as the main camera follows the fight anchor after every update.
class CameraDrift final : public platform::Component {
public:
    platform::Vec3 m_Step{0.25f, 0.1f, 0.0f};

protected:
    void LateUpdate() override { node()->SetPosition(node()->position() + m_Step); }
};

// A hand with round numbers: one second per move, half a second per half tap, and the given curve.
class TutoHandUITest : public ::testing::Test {
protected:
    TutoHandUI* MakeHand(const std::string& _Curve = R"("linear")") {
        platform::Node* root = tw.Build(R"({"name": "Canvas", "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
            {"type": "Canvas"}],
          "children": [{"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Image",
            "m_Sprite": ")" + std::string(c_Normal) +
                                        R"(", "m_RaycastTarget": false}, {"type": "TutoHandUI",
            "m_MoveDuration": 1.0, "m_TapDuration": 0.5, "m_Curve": )" +
                                        _Curve +
                                        R"(, "m_HandImage": "Hand:Image",
            "m_NormalSprite": ")" + c_Normal +
                                        R"(", "m_HoldSprite": ")" + c_Hold + R"("}]}]})");
        EXPECT_NE(root, nullptr);
        hand = root->Find("Hand");
        image = hand->GetComponent<platform::Image>();
        return hand->GetComponent<TutoHandUI>();
    }

    platform::Vec3 Pos() const { return hand->position(); }
    const platform::Sprite* Sprite(const char* _Path) { return tw.world().resources().LoadSprite(_Path); }

    test::TestWorld tw;
    platform::Node* hand = nullptr;
    platform::Image* image = nullptr;
};

// The tap runs on real time: the game is paused while the tutorial teaches.
TEST_F(TutoHandUITest, TapAlternatesPressedAndReleasedOnRealTimeWhileThePauseHoldsTheGame) {
    TutoHandUI* ui = MakeHand();
    tw.world().time().SetScale(0.0f);
    ui->Play(platform::Vec3{200.0f, 300.0f, 0.0f}, false);
    EXPECT_EQ(ui->GetInteraction(), TutoHandUI::InteractionType::TAP);
    const struct {
        float until;
        const char* sprite;
    } timeline[] = {{0.45f, c_Normal}, {0.55f, c_Hold}, {0.95f, c_Hold}, {1.05f, c_Normal}, {1.55f, c_Hold}};
    float elapsed = 0.0f;
    for (const auto& at : timeline) {
        tw.StepSeconds(at.until - elapsed);
        elapsed = at.until;
        EXPECT_EQ(image->sprite(), Sprite(at.sprite)) << "at " << at.until << " s";
        EXPECT_FLOAT_EQ(Pos().x, 200.0f);
        EXPECT_FLOAT_EQ(Pos().y, 300.0f);
    }
}

TEST_F(TutoHandUITest, AHandOnANodeFollowsItAndAHandOnAPointStays) {
    for (const bool onNode : {true, false}) {
        SCOPED_TRACE(onNode ? "on a node" : "on a point");
        TutoHandUI* ui = MakeHand();
        platform::Node* target = tw.CreateNode("Target");
        target->SetPosition({100.0f, 120.0f, 0.0f});
        if (onNode) {
            ui->Play(target, false);
        } else {
            ui->Play(target->position(), false);
        }
        tw.Step();
        target->SetPosition({400.0f, 700.0f, 0.0f});
        tw.Step();
        const platform::Vec3 expected =
            onNode ? platform::Vec3{400.0f, 700.0f, 0.0f} : platform::Vec3{100.0f, 120.0f, 0.0f};
        EXPECT_FLOAT_EQ(Pos().x, expected.x);
        EXPECT_FLOAT_EQ(Pos().y, expected.y);
        EXPECT_FLOAT_EQ(ui->GetFromScreenPos().x, expected.x);
        EXPECT_FLOAT_EQ(ui->GetToScreenPos().y, expected.y);
    }
}

// From x = 100 to x = 300 in one second, sampled a quarter into the second move.
TEST_F(TutoHandUITest, AMoveRestartsFromTheStartOrComesBackWithPingPong) {
    for (const bool pingPong : {false, true}) {
        SCOPED_TRACE(pingPong ? "ping-pong" : "restart");
        TutoHandUI* ui = MakeHand();
        ui->Play(platform::Vec3{100.0f, 500.0f, 0.0f}, platform::Vec3{300.0f, 500.0f, 0.0f}, false, pingPong);
        tw.Step(15);  // a quarter of the way
        EXPECT_NEAR(Pos().x, 150.0f, 0.01f);
        tw.Step(45);  // the end of the first move
        EXPECT_NEAR(Pos().x, 300.0f, 0.01f);
        tw.Step(15);
        // Within a frame's travel (3.3): sixty steps of 1/60 may fall just short of a whole second.
        EXPECT_NEAR(Pos().x, pingPong ? 250.0f : 150.0f, 4.0f);
        EXPECT_FLOAT_EQ(Pos().y, 500.0f);
    }
}

// A curve that dives below 0 and peaks above 1 holds the hand at the ends of the segment instead.
TEST_F(TutoHandUITest, AnOvershootingCurveKeepsTheHandOnTheSegment) {
    TutoHandUI* ui = MakeHand(R"([{"time": 0, "value": -0.6}, {"time": 0.3, "value": -0.4},
                                  {"time": 0.7, "value": 1.6}, {"time": 1, "value": 1}])");
    ui->Play(platform::Vec3{100.0f, 200.0f, 0.0f}, platform::Vec3{300.0f, 600.0f, 0.0f}, false, true);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        tw.Step();
        lowest = std::min(lowest, Pos().x);
        highest = std::max(highest, Pos().x);
        // On the segment: y follows x along it.
        EXPECT_NEAR(Pos().y, 200.0f + (Pos().x - 100.0f) * 2.0f, 0.01f);
    }
    EXPECT_FLOAT_EQ(lowest, 100.0f);
    EXPECT_FLOAT_EQ(highest, 300.0f);
}

// World points go through the main camera every frame, after the camera has moved in that frame.
TEST_F(TutoHandUITest, AWorldSpaceHandPointsAtItsObjectWhileTheCameraMoves) {
    platform::Node* cameraNode = tw.CreateNode("Camera");
    cameraNode->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraNode->AddComponent<platform::Camera>();
    cameraNode->AddComponent<CameraDrift>();
    platform::Node* piece = tw.CreateNode("Piece");
    piece->SetPosition({1.0f, -2.0f, 0.0f});
    platform::Node* cell = tw.CreateNode("Cell");
    cell->SetPosition({-1.5f, 2.0f, 0.0f});
    TutoHandUI* ui = MakeHand();
    ui->Play(piece, cell, true, false);

    platform::Vec3 first;
    for (int frame = 0; frame < 20; ++frame) {
        tw.Step();
        const platform::Vec3 from = camera->WorldToScreenPoint(piece->position());
        const platform::Vec3 to = camera->WorldToScreenPoint(cell->position());
        if (frame == 0) {
            first = from;
        }
        EXPECT_NEAR(ui->GetFromScreenPos().x, from.x, 0.01f);
        EXPECT_NEAR(ui->GetToScreenPos().y, to.y, 0.01f);
        // On the projected segment at this frame's share of the move.
        const float a = (frame + 1) / 60.0f;
        EXPECT_NEAR(Pos().x, from.x + (to.x - from.x) * a, 0.05f);
        EXPECT_NEAR(Pos().y, from.y + (to.y - from.y) * a, 0.05f);
    }
    EXPECT_GT(first.x - ui->GetFromScreenPos().x, 50.0f) << "the camera's drift moved the object on screen";
}

}  // namespace
}  // namespace game
