#include "effects/UISpriteAnim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentErrors.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A four-frame picture over one second.
std::string Anim(bool _Loop, const char* _Frames = R"(["@sprites/icons/coin.svg", "@sprites/icons/gem.svg",
    "@sprites/icons/heart.svg", "@sprites/icons/gear.svg"])") {
    return std::string(R"({"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "UISpriteAnim", "m_Image": ":Image", "m_PlayOnEnable": true, "m_Duration": 1, "m_Loop": )") +
           (_Loop ? "true" : "false") + R"(, "m_Frames": )" + _Frames + "}]}";
}

// The file name of the frame an image shows.
std::string FrameOf(const platform::Image* _Image) {
    return _Image->sprite() != nullptr ? std::filesystem::path(_Image->sprite()->name()).filename().string()
                                       : std::string();
}

// Each frame change: the real time it showed up and the sprite's file name.
std::vector<std::pair<double, std::string>> Watch(test::TestWorld& _W, const platform::Image* _Image,
                                                  float _Seconds) {
    std::vector<std::pair<double, std::string>> changes;
    const platform::Sprite* shown = _Image->sprite();
    const double end = _W.world().time().realNow() + _Seconds;
    while (_W.world().time().realNow() < end) {
        _W.Step(1, 0.01f);
        if (_Image->sprite() != shown) {
            shown = _Image->sprite();
            changes.emplace_back(_W.world().time().realNow(), FrameOf(_Image));
        }
    }
    return changes;
}

// Each frame shows for a quarter of the second on real time, so a paused game (time scale 0) does not
// hold it; a looping picture starts over, a single pass stays on its last frame.
TEST(UISpriteAnimTest, EachFrameShowsItsShareOfTheDurationOnRealTime) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "single pass");
        test::TestWorld w;
        w.world().time().SetScale(0.0f);
        platform::Node* icon = w.Build(Anim(loop));
        const platform::Image* image = icon->GetComponent<platform::Image>();
        EXPECT_EQ(FrameOf(image), "coin.svg") << "the first frame shows at once";
        const auto changes = Watch(w, image, 1.6f);
        const std::vector<std::string> expected =
            loop ? std::vector<std::string>{"gem.svg",  "heart.svg", "gear.svg",
                                            "coin.svg", "gem.svg",   "heart.svg"}
                 : std::vector<std::string>{"gem.svg", "heart.svg", "gear.svg"};
        ASSERT_EQ(changes.size(), expected.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].second, expected[i]);
            EXPECT_NEAR(changes[i].first, 0.25 * static_cast<double>(i + 1), 0.011) << "change " << i;
        }
        EXPECT_EQ(icon->GetComponent<UISpriteAnim>()->sequenceCount(), loop ? 1u : 0u);
    }
}

// Stop ends the sequences and keeps the frame on screen; each Play runs one more sequence.
TEST(UISpriteAnimTest, StopKeepsTheFrameAndPlayAddsASequence) {
    test::TestWorld w;
    platform::Node* icon = w.Build(Anim(true));
    auto* anim = icon->GetComponent<UISpriteAnim>();
    const platform::Image* image = icon->GetComponent<platform::Image>();
    w.StepSeconds(0.3f);
    anim->Stop();
    EXPECT_EQ(anim->sequenceCount(), 0u);
    EXPECT_TRUE(Watch(w, image, 1.0f).empty());
    EXPECT_EQ(FrameOf(image), "gem.svg");
    anim->Play();
    anim->Play();
    EXPECT_EQ(anim->sequenceCount(), 2u);
}

// A list without frames is refused where it is authored and never played: the looping sequence over it
// would never wait.
TEST(UISpriteAnimTest, NoFramesIsAContentErrorAndNeverPlays) {
    test::TestWorld w;
    platform::Node* icon = w.Build(Anim(true, "[]"));
    auto* anim = icon->GetComponent<UISpriteAnim>();
    EXPECT_EQ(anim->sequenceCount(), 0u);
    EXPECT_TRUE(w.Logged("UISpriteAnim on Icon: no frames to play"));
    anim->Play();
    w.Step(3);
    EXPECT_EQ(anim->sequenceCount(), 0u);
    platform::ContentErrors errors;
    anim->Validate(errors);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("m_Frames"), std::string::npos) << errors.lines()[0];
}

}  // namespace
}  // namespace game
