#pragma once

#include <bitset>
#include <deque>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"

namespace platform {

class InputRecorder;

// The primary pointer (a touch or the left mouse button), the keyboard and typed text, as seen by one
// frame. Everything arrives through the Inject calls (the window backend, tests, the autoplay bot and
// replay scripts all use them); injected events are queued and become current at the next BeginFrame,
// which the World calls at the start of every frame.
//
// A frame takes at most one press or release of the pointer, and of each key: a second one waits for
// the next frame. So a tap injected between two frames reads as a press in one frame and a release in
// the next, and no press or release is ever missed by code that checks one of them per frame. A press or
// release also ends the frame's pointer events (moves after it wait too), so in the frame of a press or
// a release the position is where it happened: what is under it there is what was pressed or released.
class Input {
public:
    // -- This frame --
    // The pointer went down during this frame.
    bool GetPointerDown() const { return m_PointerDown; }
    // The pointer went up during this frame.
    bool GetPointerUp() const { return m_PointerUp; }
    // The pointer is down now (from its press frame to the frame before its release frame).
    bool GetPointer() const { return m_PointerHeld; }
    // Where the pointer is, in screen pixels, origin bottom-left, y up.
    Vec2 pointerPosition() const { return m_PointerPosition; }
    // Where the pointer went down last (the current hold's press while held or in its release frame).
    Vec2 pointerPressPosition() const { return m_PointerPressPosition; }
    // The position differs from the previous frame's.
    bool GetPointerMoved() const { return m_PointerMoved; }

    bool GetKeyDown(KeyCode key) const { return Test(m_KeysDown, key); }
    bool GetKeyUp(KeyCode key) const { return Test(m_KeysUp, key); }
    bool GetKey(KeyCode key) const { return Test(m_KeysHeld, key); }
    // Pressed this frame, or repeated by the keyboard while held (text editing: a held Backspace).
    bool GetKeyDownOrRepeat(KeyCode key) const { return Test(m_KeysDown, key) || Test(m_KeysRepeated, key); }
    bool anyKeyDown() const { return m_KeysDown.any(); }
    // Text typed during this frame, UTF-8, as the keyboard produced it.
    const std::string& inputString() const { return m_Text; }

    // -- Feeding --
    void InjectPointerDown(Vec2 screenPosition);
    void InjectPointerMove(Vec2 screenPosition);
    void InjectPointerUp(Vec2 screenPosition);
    // Releases where the pointer was last sent.
    void InjectPointerUp() { InjectPointerUp(m_LastInjectedPosition); }
    // A key going down (or up). A down for a key already down (keyboard repeat) is not a new press.
    void InjectKey(KeyCode key, bool down = true);
    void InjectText(std::string_view utf8);
    // The window's size in pixels, as the backend sees it each frame: a recording keeps every change.
    void InjectWindowSize(Vec2Int size);
    // The window gained or lost the focus; losing it forgets what is held (Reset).
    void InjectFocus(bool focused);

    // Every event fed from now on also goes to `recorder` (null stops); the caller keeps it alive.
    void SetRecorder(InputRecorder* recorder) { m_Recorder = recorder; }
    InputRecorder* recorder() const { return m_Recorder; }

    // Makes the queued events current; the previous frame's presses, releases and text end.
    void BeginFrame();
    // Forgets everything: queued events, held pointer and keys (the window lost focus, a scene reset).
    void Reset();
    bool hasPendingEvents() const { return !m_Queue.empty(); }

    // -- Settings the window backend honours --
    // Off by default: extra fingers are ignored, only the first touch drives the pointer.
    bool multiTouchEnabled() const { return m_MultiTouch; }
    void SetMultiTouchEnabled(bool enabled) { m_MultiTouch = enabled; }
    // On while a text field has focus: the backend opens the on-screen keyboard and sends text.
    bool textInputActive() const { return m_TextInputActive; }
    void SetTextInputActive(bool active) { m_TextInputActive = active; }

private:
    using KeySet = std::bitset<static_cast<std::size_t>(KeyCode::Count)>;

    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    struct Event {
        EventType type;
        Vec2 position;
        KeyCode key = KeyCode::None;
        std::string text;
    };

    static bool Test(const KeySet& set, KeyCode key) {
        const auto i = static_cast<std::size_t>(key);
        return i < set.size() && set.test(i);
    }
    // Applies one event to this frame; false (and nothing changed) when it must wait for the next frame.
    bool Apply(const Event& e, KeySet& keysChanged);

    std::deque<Event> m_Queue;
    Vec2 m_LastInjectedPosition;
    Vec2Int m_WindowSize{-1, -1};
    InputRecorder* m_Recorder = nullptr;

    bool m_PointerDown = false;
    bool m_PointerUp = false;
    bool m_PointerHeld = false;
    Vec2 m_PointerPosition;
    Vec2 m_PointerPressPosition;
    bool m_PointerMoved = false;
    KeySet m_KeysDown;
    KeySet m_KeysUp;
    KeySet m_KeysHeld;
    KeySet m_KeysRepeated;
    std::string m_Text;

    bool m_MultiTouch = false;
    bool m_TextInputActive = false;
};

}  // namespace platform
