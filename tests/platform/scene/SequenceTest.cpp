#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Sequence.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;
using platform::Sequence;

namespace {

// Counts how many instances are alive, to see that a sequence's locals are destroyed with it.
struct Tracker {
    static inline int alive = 0;
    Tracker() { ++alive; }
    // Copies must count too, or the destructor of a copy would lower alive without a matching
    // rise.
    Tracker(const Tracker&) { ++alive; }
    ~Tracker() { --alive; }
};

class Runner : public Component {
public:
    std::vector<std::string> steps;

    Sequence Frames(int n) {
        // Lives in the coroutine frame, so alive falls when the sequence finishes or is destroyed
        // while suspended.
        Tracker local;
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(i));
            co_await platform::NextFrame();
        }
        steps.push_back("done");
    }
    Sequence Scaled(float s) {
        steps.push_back("begin");
        co_await platform::Seconds(s);
        steps.push_back("scaled");
    }
    Sequence Real(float s) {
        co_await platform::RealSeconds(s);
        steps.push_back("real");
    }
    Sequence Inner() {
        Tracker local;
        steps.push_back("inner");
        co_await platform::NextFrame();
        steps.push_back("inner-end");
    }
    Sequence Outer() {
        steps.push_back("outer");
        co_await Inner();
        steps.push_back("outer-end");
    }
    Sequence StopsItself() {
        steps.push_back("a");
        // The body keeps running after this call up to the co_await, where it is suspended for
        // good.
        StopAllSequences();
        co_await platform::NextFrame();
        steps.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static and would otherwise carry over from an earlier test.
        Tracker::alive = 0;
        node = tw.CreateNode("runner");
        runner = node->AddComponent<Runner>();
    }
    test::TestWorld tw;
    Node* node = nullptr;
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInTheSameFrameThenOneStepPerFrame) {
    runner->StartSequence(runner->Frames(2));
    // StartSequence runs the body up to its first co_await before it returns, so no step is needed
    // for this entry.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame0"}));
    tw.Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame0", "frame1"}));
    tw.Step();
    EXPECT_EQ(runner->steps.back(), "done");
    EXPECT_EQ(runner->sequenceCount(), 0u);
    EXPECT_EQ(Tracker::alive, 0);
}

TEST_F(SequenceTest, PausedGameHoldsScaledWaitsButNotRealOnes) {
    runner->StartSequence(runner->Scaled(0.5f));
    runner->StartSequence(runner->Real(0.5f));
    tw.world().time().SetScale(0.0f);
    tw.StepSeconds(1.0f);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "real"}));
    tw.world().time().SetScale(1.0f);
    tw.Step(29);
    EXPECT_EQ(runner->steps.back(), "real");
    tw.Step(1);  // 30 frames of 1/60 s: half a second of game time
    EXPECT_EQ(runner->steps.back(), "scaled");
}

TEST_F(SequenceTest, AwaitingASequenceStartsItAndResumesWhenItEnds) {
    runner->StartSequence(runner->Outer());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer", "inner"}));
    tw.Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer", "inner", "inner-end", "outer-end"}));
    EXPECT_EQ(Tracker::alive, 0);
}

TEST_F(SequenceTest, DeactivatingTheOwnerEndsItsSequencesAndFreesTheirLocals) {
    runner->StartSequence(runner->Frames(100));
    runner->StartSequence(runner->Outer());
    // One Tracker belongs to Frames and one to Inner; Outer has none of its own.
    EXPECT_EQ(Tracker::alive, 2);
    node->SetActive(false);
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(runner->sequenceCount(), 0u);
    node->SetActive(true);
    const auto before = runner->steps.size();
    tw.Step(3);
    EXPECT_EQ(runner->steps.size(), before);  // nothing resumes after reactivation
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    runner->StartSequence(runner->Frames(100));
    EXPECT_EQ(Tracker::alive, 1);
    platform::Destroy(node);
    tw.Step();
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StopOneByHandleAndStopFromInside) {
    auto handle = runner->StartSequence(runner->Frames(100));
    runner->StartSequence(runner->Scaled(10.0f));
    EXPECT_TRUE(runner->IsSequenceRunning(handle));
    runner->StopSequence(handle);
    EXPECT_FALSE(handle);
    EXPECT_EQ(runner->sequenceCount(), 1u);
    // The sequence still running, Scaled, holds no Tracker, so zero means that stopping freed the
    // locals of Frames at once.
    EXPECT_EQ(Tracker::alive, 0);

    runner->steps.clear();
    runner->StartSequence(runner->StopsItself());
    tw.Step(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a"}));
    // Scaled was still waiting, so zero shows that StopAllSequences ended it along with its
    // caller.
    EXPECT_EQ(runner->sequenceCount(), 0u);
}

TEST_F(SequenceTest, NoSequenceStartsOnAHiddenOwner) {
    node->SetActive(false);
    auto handle = runner->StartSequence(runner->Frames(3));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(runner->steps.empty());
    // Frames was called to make the argument, but its body never ran, so no Tracker was
    // constructed.
    EXPECT_EQ(Tracker::alive, 0);
}

// Whatever is due in one frame resumes in the order the sequences were started, whatever each waited
// for (effects and rules that share a frame rely on it), and a condition sees what the sequences before
// it did in that frame.
TEST_F(SequenceTest, DueSequencesResumeInStartOrderWhateverTheyWaitedFor) {
    struct Waits {
        static Sequence Ticks(Runner* r, int frames, std::string tag) {
            for (int i = 0; i < frames; ++i) {
                co_await platform::NextFrame();
            }
            r->steps.push_back(tag);
        }
        static Sequence After(Runner* r, platform::WaitAwaiter wait, std::string tag) {
            co_await wait;
            r->steps.push_back(tag);
        }
        static Sequence UntilOthers(Runner* r, std::string tag) {
            co_await platform::WaitUntil([r] { return !r->steps.empty(); });
            r->steps.push_back(tag);
        }
    };
    // Frames of 1/20 s: all five are due in the fifth frame from now.
    constexpr float kFrame = 0.05f;
    runner->StartSequence(Waits::Ticks(runner, 5, "ticks"));
    runner->StartSequence(Waits::After(runner, platform::Seconds(0.25f), "scaled"));
    runner->StartSequence(Waits::UntilOthers(runner, "until"));
    runner->StartSequence(Waits::After(runner, platform::RealSeconds(0.25f), "real"));
    runner->StartSequence(Waits::Ticks(runner, 5, "ticks2"));
    tw.Step(4, kFrame);
    EXPECT_TRUE(runner->steps.empty());
    tw.Step(1, kFrame);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"ticks", "scaled", "until", "real", "ticks2"}));
    EXPECT_EQ(tw.world().sequences().resumedLastFrame(), 5u);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

// A sequence that waits for frame after frame is resumed without being looked at, so every other step
// must still reach the scheduler: awaiting a sequence and coming back from it, starting one from inside,
// stopping a later one and stopping itself, all from the every-frame list.
TEST_F(SequenceTest, EveryFrameSequencesThatAwaitStartAndStopOthers) {
    struct Steps {
        static Sequence Child(Runner* r) {
            r->steps.push_back("child");
            co_await platform::NextFrame();
            r->steps.push_back("child2");
            co_await platform::NextFrame();
        }
        static Sequence Spawned(Runner* r) {
            co_await platform::NextFrame();
            r->steps.push_back("spawned");
        }
        static Sequence Parent(Runner* r, platform::SequenceHandle* victim) {
            co_await platform::NextFrame();  // frame 1
            co_await Child(r);               // child (frame 1), child2 (frame 2), back in frame 3
            r->steps.push_back("back");
            r->StartSequence(Spawned(r));  // resumes in frame 4
            r->StopSequence(*victim);
            co_await platform::NextFrame();  // frame 4
            r->steps.push_back("parent-end");
        }
        static Sequence Victim(Runner* r) {
            Tracker local;
            for (;;) {
                co_await platform::NextFrame();
                r->steps.push_back("victim");
            }
        }
    };
    platform::SequenceHandle victim;
    runner->StartSequence(Steps::Parent(runner, &victim));
    victim = runner->StartSequence(Steps::Victim(runner));
    tw.Step(5);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"child", "victim", "child2", "victim", "back",
                                                       "parent-end", "spawned"}));
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

// A wait of no time, begun before the frame's sequences run, ends in the next frame, not this one; a
// sequence stopped while it waits in the time queue never resumes and frees its locals at once.
TEST_F(SequenceTest, TimedWaitsEndInALaterFrameAndStopWhileQueued) {
    runner->StartSequence(runner->Scaled(0.0f));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
    tw.Step();
    EXPECT_EQ(runner->steps.back(), "scaled");

    struct Local {
        static Sequence Hold(Runner* self) {
            Tracker local;
            co_await platform::Seconds(0.1f);
            self->steps.push_back("held");
        }
    };
    runner->steps.clear();
    auto handle = runner->StartSequence(Local::Hold(runner));
    runner->StartSequence(runner->Real(0.1f));
    EXPECT_EQ(Tracker::alive, 1);
    runner->StopSequence(handle);
    EXPECT_EQ(Tracker::alive, 0);
    tw.Step(12);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"real"}));
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}

TEST(TimeTest, DeltaIsClampedAndScaled) {
    test::TestWorld tw;
    tw.Step(1, 1.0f);
    EXPECT_FLOAT_EQ(tw.world().time().delta(), platform::Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(tw.world().time().unscaledDelta(), 1.0f);
    tw.world().time().SetScale(0.5f);
    tw.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(tw.world().time().delta(), 0.05f);
    EXPECT_EQ(tw.world().time().frame(), 2);
    EXPECT_NEAR(static_cast<float>(tw.world().time().realNow()), 1.1f, 1e-5);
}

}  // namespace

// Timed waits that come due among many sequences resuming every frame run in their place by start order;
// one that stops an every-frame sequence started after it keeps it from resuming that frame and after.
// A sequence started from inside another that stops its starter (and one that stops itself there) ends
// both cleanly: the starter never resumes and every local is freed.
TEST_F(SequenceTest, DueWaitsRunInStartOrderAmongEveryFrameOnesAndStopsFromInsideHold) {
    struct Steps {
        static Sequence Every(Runner* r, std::string tag) {
            Tracker local;
            for (;;) {
                co_await platform::NextFrame();
                r->steps.push_back(tag);
            }
        }
        static Sequence Timed(Runner* r, std::string tag, platform::SequenceHandle* victim) {
            co_await platform::Seconds(0.1f);  // due in the second frame of 1/20 s
            r->steps.push_back(tag);
            if (victim != nullptr) {
                r->StopSequence(*victim);
            }
        }
    };
    constexpr float kFrame = 0.05f;
    platform::SequenceHandle victim;
    runner->StartSequence(Steps::Every(runner, "e1"));
    runner->StartSequence(Steps::Timed(runner, "t1", nullptr));
    runner->StartSequence(Steps::Every(runner, "e2"));
    runner->StartSequence(Steps::Every(runner, "e3"));
    runner->StartSequence(Steps::Timed(runner, "t2", &victim));
    victim = runner->StartSequence(Steps::Every(runner, "e4"));
    runner->StartSequence(Steps::Every(runner, "e5"));
    tw.Step(1, kFrame);
    runner->steps.clear();
    tw.Step(1, kFrame);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"e1", "t1", "e2", "e3", "t2", "e5"}));
    runner->steps.clear();
    tw.Step(1, kFrame);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"e1", "e2", "e3", "e5"}));
    runner->StopAllSequences();
    EXPECT_EQ(Tracker::alive, 0);

    struct Nested {
        static Sequence StopsStarter(Runner* r) {
            Tracker local;
            r->StopAllSequences();  // the starter, and this one
            co_await platform::NextFrame();
            r->steps.push_back("inner-never");
        }
        static Sequence Starter(Runner* r) {
            Tracker local;
            co_await platform::NextFrame();
            r->StartSequence(StopsStarter(r));
            r->steps.push_back("starter-goes-on");
            co_await platform::NextFrame();
            r->steps.push_back("starter-never");
        }
    };
    runner->steps.clear();
    runner->StartSequence(Nested::Starter(runner));
    tw.Step(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"starter-goes-on"}));
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(tw.world().sequences().RunningCount(), 0u);
}
