#include "effects/SpriteAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

class SpriteAnimTest : public ::testing::Test {
protected:
    platform::Node* BuildAnim(const std::string& _Sprites) {
        return w.Build(R"({"name": "Puff", "components": [
            {"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/ring.svg"},
            {"type": "SpriteAnim", "m_SpriteRenderer": ":SpriteRenderer", "m_FrameDuration": 0.1,
             "m_Sprites": )" +
                       _Sprites + "}]}");
    }
    const platform::Sprite* Sprite(const char* _Path) { return w.world().resources().LoadSprite(_Path); }

    test::TestWorld w;
};

// Enabled, it shows the first sprite; then a change in each frame where more than the frame duration of
// game time has passed since the last one, back to the first after the last; one change a frame at most
// (a long frame does not skip sprites); a pause holds it; enabling it again starts over.
TEST_F(SpriteAnimTest, ChangesFramesOnGameTime) {
    platform::Node* node =
        BuildAnim(R"(["@sprites/fx/dot.svg", "@sprites/fx/plus.svg", "@sprites/fx/flame.svg"])");
    const platform::Sprite* frames[] = {Sprite("sprites/fx/dot.svg"), Sprite("sprites/fx/plus.svg"),
                                        Sprite("sprites/fx/flame.svg")};
    const auto* renderer = node->GetComponent<platform::SpriteRenderer>();
    const auto* anim = node->GetComponent<SpriteAnim>();
    EXPECT_EQ(renderer->sprite(), frames[0]);

    struct Step {
        float delta;
        int frame;  // after the step
    };
    const Step steps[] = {
        {0.04f, 0}, {0.04f, 0}, {0.04f, 1},  // 0.12 s past the last change
        {0.04f, 1}, {0.04f, 1}, {0.04f, 2},  // 0.12 s since
        {0.3f, 0},  {0.3f, 1},  {0.3f, 2},   // long frames: one change each, wrapping
    };
    for (const Step& s : steps) {
        w.Step(1, s.delta);
        EXPECT_EQ(anim->GetFrameIndex(), s.frame) << "at " << w.world().time().now();
        EXPECT_EQ(renderer->sprite(), frames[s.frame]) << "at " << w.world().time().now();
    }
    w.world().time().SetScale(0.0f);
    w.Step(10, 0.3f);
    EXPECT_EQ(anim->GetFrameIndex(), 2) << "a pause holds it";
    w.world().time().SetScale(1.0f);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(renderer->sprite(), frames[0]);
    w.Step(1, 0.05f);
    EXPECT_EQ(anim->GetFrameIndex(), 0) << "the first frame shows for a whole frame duration again";
}

// No sprite to show: one error line, the renderer keeps its picture, nothing spins.
TEST_F(SpriteAnimTest, AnEmptyListSaysSoOnceAndLeavesTheSprite) {
    platform::Node* node = BuildAnim("[]");
    const auto* renderer = node->GetComponent<platform::SpriteRenderer>();
    w.Step(30, 0.2f);
    node->SetActive(false);
    node->SetActive(true);
    w.Step(3, 0.2f);
    EXPECT_EQ(renderer->sprite(), Sprite("sprites/fx/ring.svg"));
    int lines = 0;
    for (const auto& line : w.logLines()) {
        lines += line.text.find("SpriteAnim Puff: m_Sprites is empty") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace game
