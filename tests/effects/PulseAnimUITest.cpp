#include "effects/PulseAnimUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A button that swells to 1.5 along a straight curve over one second (scale 1 + 0.5 t).
PulseAnimUI* Pulse(test::TestWorld& _W, bool _Loop, bool _ExeOnUpdate, const char* _Name = "Button") {
    const std::string json = std::string(R"({"name": ")") + _Name +
                             R"(", "components": [{"type": "RectTransform"}, {"type": "PulseAnimUI",
        "m_PlayOnEnable": false, "m_TargetTr": ":RectTransform", "m_ScaleFactor": 1.5, "m_Duration": 1,
        "m_Curve": "linear", "m_Loop": )" +
                             (_Loop ? "true" : "false") + R"(, "m_ExeOnUpdate": )" +
                             (_ExeOnUpdate ? "true" : "false") + "}]}";
    return _W.Build(json)->GetComponent<PulseAnimUI>();
}

float ScaleOf(const PulseAnimUI* _Pulse) {
    return _Pulse->node()->localScale().x;
}

// Driven by its own sequence, on real time (the game is paused here): a single pulse swells and ends
// back at scale 1; a looping one starts again from the curve's start.
TEST(PulseAnimUITest, SequencePulseEndsAtOneOrStartsAgain) {
    test::TestWorld w;
    w.world().time().SetScale(0.0f);
    PulseAnimUI* once = Pulse(w, false, false, "Once");
    PulseAnimUI* looping = Pulse(w, true, false, "Looping");
    once->Play();
    looping->Play();
    w.StepSeconds(0.5f);
    EXPECT_NEAR(ScaleOf(once), 1.25f, 0.01f);
    w.StepSeconds(0.55f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->node()->localScale(), (platform::Vec3{1, 1, 1}));
    w.StepSeconds(0.45f);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_NEAR(ScaleOf(looping), 1.25f, 0.02f) << "half-way through its second beat";
    EXPECT_EQ(ScaleOf(once), 1.0f);
}

// Driven by the frame update, the phase is the real time since start: a single pulse started half-way
// through a beat runs one duration and freezes where it stands (half-way again), not at 1.
TEST(PulseAnimUITest, UpdateDrivenSinglePulseFreezesAtItsLastScale) {
    test::TestWorld w;
    w.StepSeconds(0.5f);
    PulseAnimUI* pulse = Pulse(w, false, true);
    pulse->Play();
    w.StepSeconds(1.05f);
    EXPECT_FALSE(pulse->IsPlaying());
    const float frozen = ScaleOf(pulse);
    EXPECT_NEAR(frozen, 1.25f, 0.02f);
    w.StepSeconds(0.3f);
    EXPECT_EQ(ScaleOf(pulse), frozen);
}

// Update-driven pulses of one duration beat together whenever each was started; a sequence pulse keeps
// its own beat.
TEST(PulseAnimUITest, UpdateDrivenPulsesOfOneDurationBeatTogether) {
    test::TestWorld w;
    PulseAnimUI* first = Pulse(w, true, true, "First");
    first->Play();
    w.StepSeconds(0.37f);
    PulseAnimUI* second = Pulse(w, true, true, "Second");
    PulseAnimUI* own = Pulse(w, true, false, "Own");
    second->Play();
    own->Play();
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        w.Step();
        ASSERT_EQ(ScaleOf(first), ScaleOf(second)) << "frame " << frame;
        lowest = std::min(lowest, ScaleOf(first));
        highest = std::max(highest, ScaleOf(first));
    }
    EXPECT_GT(highest - lowest, 0.4f) << "they do beat";
    EXPECT_GT(std::abs(ScaleOf(own) - ScaleOf(first)), 0.1f);
}

// Stop puts the scale back to 1 in both modes and ends the pulse.
TEST(PulseAnimUITest, StopReturnsToScaleOne) {
    for (const bool exeOnUpdate : {false, true}) {
        SCOPED_TRACE(exeOnUpdate ? "update-driven" : "sequence");
        test::TestWorld w;
        w.StepSeconds(0.2f);
        PulseAnimUI* pulse = Pulse(w, true, exeOnUpdate);
        pulse->Play();
        w.StepSeconds(0.4f);
        ASSERT_GT(ScaleOf(pulse), 1.05f);
        pulse->Stop();
        EXPECT_FALSE(pulse->IsPlaying());
        w.StepSeconds(0.3f);
        EXPECT_EQ(pulse->node()->localScale(), (platform::Vec3{1, 1, 1}));
    }
}

}  // namespace
}  // namespace game
