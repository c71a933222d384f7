/*
 * Builds nodes from JSON text in a test world, steps its clock by hand and reads animator,
 * transform and particle state back. The animator tests watch the positions that clip curves
 * write; the particle tests count live particles. An expected number depends on the sum of the
 * steps before it.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/math/Curve.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "support/TestWorld.h"

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::ParticleEffect;

namespace {

TEST(EffectsTest, AnimatorTriggersPlayClipsAndFallBackToTheDefault) {
    test::TestWorld tw;
    platform::Node* root = tw.Build(R"({"name": "Weapon", "children": [{"name": "Barrel"}], "components": [
        {"type": "Animator", "m_DefaultClip": "Idle", "m_Triggers": [{"m_Name": "Fire", "m_Clip": "Recoil"}],
         "m_Clips": [
           {"m_Name": "Idle", "m_Loop": true, "m_Tracks": [{"m_Path": "Barrel", "m_Property": "PositionY",
             "m_Curve": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}]},
           {"m_Name": "Recoil", "m_Tracks": [{"m_Path": "Barrel", "m_Property": "PositionX",
             "m_Curve": [{"time": 0, "value": -1}, {"time": 0.5, "value": 0}]}]}]}]})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(tw.world().resources().errors().empty()) << tw.world().resources().errors().Text();
    auto* animator = root->GetComponent<platform::Animator>();
    platform::Node* barrel = root->Find("Barrel");
    EXPECT_EQ(animator->currentClip(), "Idle");
    animator->SetTrigger("Fire");
    EXPECT_EQ(animator->currentClip(), "Recoil");
    EXPECT_FLOAT_EQ(barrel->localPosition().x, -1.0f);  // the first frame shows at once
    tw.StepSeconds(0.25f);
    EXPECT_GT(barrel->localPosition().x, -1.0f);
    EXPECT_LT(barrel->localPosition().x, 0.0f);
    // 0.25 + 0.5 = 0.75 s is past Recoil's last key at 0.5 and the clip does not loop, so the
    // default takes over. Idle drives only y, so the x of 0 below matches Recoil's end value.
    tw.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentClip(), "Idle");
    EXPECT_FLOAT_EQ(barrel->localPosition().x, 0.0f);
    animator->SetTrigger("Reload");
    EXPECT_TRUE(tw.Logged("Weapon: Animator has no clip \"Reload\""));
    EXPECT_EQ(animator->currentClip(), "Idle");
}

TEST(EffectsTest, ALoopFarShorterThanAFrameWrapsInOneStep) {
    test::TestWorld tw;
    // A float near 1/60 has neighbours about 1.9e-9 apart, so taking off 1e-10 rounds back to the
    // same number. The track has no path and moves the animator's own node.
    platform::Node* root = tw.Build(R"({"name": "Blink", "components": [{"type": "Animator",
        "m_DefaultClip": "Flash", "m_Clips": [{"m_Name": "Flash", "m_Loop": true, "m_Length": 1e-10,
        "m_Tracks": [{"m_Property": "PositionY", "m_Curve": [{"time": 0, "value": 2}]}]}]}]})");
    ASSERT_NE(root, nullptr);
    tw.Step(3);  // subtracting 1e-10 from a frame's time at a time would never get below it
    EXPECT_EQ(root->GetComponent<platform::Animator>()->currentClip(), "Flash");
    EXPECT_FLOAT_EQ(root->localPosition().y, 2.0f);
}

// The fields are spliced in as raw JSON after a comma, so they must hold at least one member, and
// Build's result is used unchecked, so the document must be valid.
ParticleEffect* MakeEffect(test::TestWorld& tw, const char* fields, platform::Node* parent = nullptr) {
    const std::string doc =
        std::string(R"({"name": "Fx", "components": [{"type": "ParticleEffect", )") + fields + "}]}";
    return tw.Build(doc, parent)->GetComponent<ParticleEffect>();
}

TEST(EffectsTest, ParticlesFollowRateBurstsAndLifetime) {
    test::TestWorld tw;
    ParticleEffect* fx = MakeEffect(tw, R"("m_RateOverTime": 20, "m_Duration": 1, "m_Looping": false,
        "m_StartLifetime": [0.5, 0.5], "m_Bursts": [{"m_Time": 0, "m_Count": 5}, {"m_Time": 0.5, "m_Count": 7}])");
    tw.Step();  // starts playing: the burst at time zero goes out
    EXPECT_EQ(fx->particleCount(), 5);
    tw.StepSeconds(0.45f);
    // 5 from the first burst, about 20 x 0.45 from the rate, the second burst not yet.
    EXPECT_NEAR(fx->particleCount(), 5 + 9, 1);
    // About 0.57 s have passed: the rate gave 11 particles and the one born before 0.07 s has
    // died, which leaves 10 beside the burst of 7.
    tw.StepSeconds(0.1f);
    // The first burst has lived its half second; the second is out.
    EXPECT_GE(fx->particleCount(), 7 + 9);
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(fx->isEmitting());  // a one-shot effect stops at the end of its duration
    // The last particle is born by 1 s and lives 0.5 s, so none is left at about 1.67 s.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST(EffectsTest, StopReachesChildrenAndStartColourOnlyNewParticles) {
    test::TestWorld tw;
    // Lifetimes of 5 s outlast the test, so a changed count can only come from emission.
    ParticleEffect* parent = MakeEffect(tw, R"("m_RateOverTime": 30, "m_StartLifetime": [5, 5])");
    ParticleEffect* child =
        MakeEffect(tw, R"("m_RateOverTime": 30, "m_StartLifetime": [5, 5])", parent->node());
    tw.StepSeconds(0.5f);
    parent->Stop();
    const int before = parent->particleCount() + child->particleCount();
    // Two effects at 30 a second for half a second give about 30; one alone would give 15.
    EXPECT_GT(before, 20);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(parent->particleCount() + child->particleCount(), before);  // nothing new, nothing gone yet
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isEmitting());
    parent->SetStartColor({1, 0, 0, 1});
    EXPECT_EQ(parent->startColor(), (platform::Color{1, 0, 0, 1}));
    // The false keeps Play to this effect, whereas the plain Stop above reached the child too.
    parent->Play(false);
    EXPECT_TRUE(parent->isEmitting());
    EXPECT_FALSE(child->isEmitting());
}

}  // namespace
