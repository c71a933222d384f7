/*
 * Drives the input state with injected events and checks what each frame reports. Injected events
 * wait in a queue until BeginFrame makes them current, so the tests alternate between injecting
 * and starting a frame. Press and release flags and typed text last for one frame, while the held
 * state lasts until a release or a reset. A press and a release of the same pointer or key are
 * spread over separate frames, so a quick tap is not lost.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct PointerState {
    bool down, held, up;
};

// Compares the three pointer flags together and adds the given text to a failure, since the
// calling line alone would not say which step went wrong.
void ExpectPointer(const Input& in, PointerState s, const char* when) {
    EXPECT_EQ(in.GetPointerDown(), s.down) << when;
    EXPECT_EQ(in.GetPointer(), s.held) << when;
    EXPECT_EQ(in.GetPointerUp(), s.up) << when;
}

TEST(InputTest, PressHoldReleaseAcrossFrames) {
    Input in;
    in.InjectPointerDown({10, 20});
    ExpectPointer(in, {false, false, false}, "injected, not yet current");
    in.BeginFrame();
    ExpectPointer(in, {true, true, false}, "press frame");
    EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));
    in.InjectPointerMove({30, 40});
    in.BeginFrame();
    ExpectPointer(in, {false, true, false}, "held and moved");
    EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));
    // A frame without events ends the press but not the hold.
    in.BeginFrame();
    ExpectPointer(in, {false, true, false}, "held, no events");
    // This release carries no position, so the pointer stays at {30, 40} where the last move left
    // it.
    in.InjectPointerUp();
    in.BeginFrame();
    ExpectPointer(in, {false, false, true}, "release frame");
    EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));
    in.BeginFrame();
    ExpectPointer(in, {false, false, false}, "after release");
}

// Four events injected at once take three frames: the first press, then the move with the release,
// then the second press. Merging them into one frame would hide the tap from code that polls once
// per frame.
TEST(InputTest, TapBetweenTwoFramesIsSeenAsPressThenRelease) {
    Input in;
    in.InjectPointerDown({1, 1});
    in.InjectPointerMove({2, 2});
    in.InjectPointerUp({3, 3});
    in.InjectPointerDown({4, 4});
    in.BeginFrame();
    ExpectPointer(in, {true, true, false}, "frame 1");
    // The press frame sees the pointer where it went down; the move waits for the next frame.
    EXPECT_EQ(in.pointerPosition(), (Vec2{1, 1}));
    EXPECT_EQ(in.pointerPressPosition(), (Vec2{1, 1}));
    in.BeginFrame();
    ExpectPointer(in, {false, false, true}, "frame 2");
    EXPECT_EQ(in.pointerPosition(), (Vec2{3, 3}));  // moves before the release apply with it
    EXPECT_TRUE(in.GetPointerMoved());
    in.BeginFrame();
    ExpectPointer(in, {true, true, false}, "frame 3");
    EXPECT_EQ(in.pointerPressPosition(), (Vec2{4, 4}));
    // The third frame has used up the queue, so the next one reports neither a press nor a move.
    EXPECT_FALSE(in.hasPendingEvents());
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerMoved());
}

// A release with nothing held, or a second press while held, changes no flag; its position is
// still taken.
TEST(InputTest, RedundantPointerEventsOnlyMoveIt) {
    Input in;
    in.InjectPointerUp({5, 5});  // release with nothing held
    in.BeginFrame();
    ExpectPointer(in, {false, false, false}, "stray release");
    EXPECT_EQ(in.pointerPosition(), (Vec2{5, 5}));
    in.InjectPointerDown({6, 6});
    in.BeginFrame();
    in.InjectPointerDown({7, 7});  // second down while held
    in.BeginFrame();
    ExpectPointer(in, {false, true, false}, "second down");
    EXPECT_EQ(in.pointerPosition(), (Vec2{7, 7}));
}

TEST(InputTest, KeysPressedThisFrameAndHeld) {
    Input in;
    in.InjectKey(KeyCode::Escape);
    in.InjectKey(KeyCode::A);
    in.InjectKey(KeyCode::A);  // keyboard repeat: not a new press
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_FALSE(in.GetKeyDown(KeyCode::B));
    // Only Escape is released. A gets no event in this frame, so it is no longer newly pressed but
    // still counts as held.
    in.InjectKey(KeyCode::Escape, false);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.GetKey(KeyCode::A));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.anyKeyDown());
    // A key pressed and released between frames: press now, release next frame.
    in.InjectKey(KeyCode::Space);
    in.InjectKey(KeyCode::Space, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    // The press and the release were queued together, but the release is held back so that one
    // frame can see the key go down.
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));
}

// A repeat is a further press event for a key already held. GetKeyDown ignores it, while
// GetKeyDownOrRepeat reports it for that frame, as it does the first press.
TEST(InputTest, KeyboardRepeatsOfAHeldKeyCountForTextEditingOnly) {
    Input in;
    in.InjectKey(KeyCode::Backspace);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDownOrRepeat(KeyCode::Backspace));
    in.BeginFrame();  // held, no repeat this frame
    EXPECT_FALSE(in.GetKeyDownOrRepeat(KeyCode::Backspace));
    in.InjectKey(KeyCode::Backspace);  // the keyboard's repeat
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(in.GetKeyDownOrRepeat(KeyCode::Backspace));
    in.InjectKey(KeyCode::Backspace, false);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDownOrRepeat(KeyCode::Backspace));
}

TEST(InputTest, TypedTextLastsOneFrame) {
    Input in;
    // Text injected in several pieces before a frame is joined in order.
    in.InjectText("Ab");
    in.InjectText("\xC3\xA9");  // é
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "Ab\xC3\xA9");
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "");
}

TEST(InputTest, ResetForgetsHeldAndQueued) {
    Input in;
    in.InjectPointerDown({1, 1});
    in.InjectKey(KeyCode::W);
    in.BeginFrame();
    // This release is still queued when Reset runs. If it survived, the next frame would report
    // the pointer as released.
    in.InjectPointerUp();
    in.Reset();
    in.BeginFrame();
    ExpectPointer(in, {false, false, false}, "after reset");
    EXPECT_FALSE(in.GetKey(KeyCode::W));
}

TEST(KeyCodeTest, NamesRoundTrip) {
    // Walks the enum by number, which relies on the keys running from 0 without gaps and on Count
    // staying last.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha1), "Alpha1");
    // Names must match in case, and the Count end marker is not accepted as a key.
    EXPECT_FALSE(KeyCodeFromName("escape").has_value());
    EXPECT_FALSE(KeyCodeFromName("Count").has_value());
}

}  // namespace
}  // namespace platform
