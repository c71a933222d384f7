/*
 * Input passes through here in two stages. The pointer, key and text Inject calls append to a
 * queue, and BeginFrame clears the per-frame state and feeds the queue through Apply until an
 * event is refused. That event stays at the front, so order is kept across frames, while held
 * state carries over from one frame to the next. An attached recorder is told at injection, before
 * an event is applied, so what it keeps doesn't depend on how frames split the queue. Window size
 * and focus bypass the queue.
 */
#include "platform/input/Input.h"

#include "platform/input/InputRecorder.h"

namespace platform {

namespace {

// What a recording keeps of an event.
RecordedEvent Recorded(RecordedEvent::Type type, Vec2 position = {}, KeyCode key = KeyCode::None,
                       std::string_view text = {}) {
    RecordedEvent e;
    e.type = type;
    e.position = position;
    e.key = key;
    e.text = std::string(text);
    return e;
}

}  // namespace

void Input::InjectPointerDown(Vec2 screenPosition) {
    // May be ahead of m_PointerPosition while events are queued; the InjectPointerUp without
    // arguments releases here.
    m_LastInjectedPosition = screenPosition;
    m_Queue.push_back({EventType::PointerDown, screenPosition});
    if (m_Recorder != nullptr) {
        m_Recorder->Note(Recorded(RecordedEvent::Type::PointerDown, screenPosition));
    }
}

void Input::InjectPointerMove(Vec2 screenPosition) {
    m_LastInjectedPosition = screenPosition;
    m_Queue.push_back({EventType::PointerMove, screenPosition});
    if (m_Recorder != nullptr) {
        m_Recorder->Note(Recorded(RecordedEvent::Type::PointerMove, screenPosition));
    }
}

void Input::InjectPointerUp(Vec2 screenPosition) {
    m_LastInjectedPosition = screenPosition;
    m_Queue.push_back({EventType::PointerUp, screenPosition});
    if (m_Recorder != nullptr) {
        m_Recorder->Note(Recorded(RecordedEvent::Type::PointerUp, screenPosition));
    }
}

void Input::InjectKey(KeyCode key, bool down) {
    // Apply uses the key as a bitset index, and an index of Count or above would make test()
    // throw.
    if (key == KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    m_Queue.push_back({down ? EventType::KeyDown : EventType::KeyUp, {}, key});
    if (m_Recorder != nullptr) {
        m_Recorder->Note(Recorded(down ? RecordedEvent::Type::KeyDown : RecordedEvent::Type::KeyUp, {}, key));
    }
}

void Input::InjectText(std::string_view utf8) {
    if (!utf8.empty()) {
        m_Queue.push_back({EventType::Text, {}, KeyCode::None, std::string(utf8)});
        if (m_Recorder != nullptr) {
            m_Recorder->Note(Recorded(RecordedEvent::Type::Text, {}, KeyCode::None, utf8));
        }
    }
}

void Input::InjectWindowSize(Vec2Int size) {
    // The stored size starts at -1, -1, so the first real size counts as a change.
    if (size == m_WindowSize) {
        return;
    }
    m_WindowSize = size;
    if (m_Recorder != nullptr) {
        RecordedEvent e = Recorded(RecordedEvent::Type::Resize);
        e.size = size;
        m_Recorder->Note(std::move(e));
    }
}

void Input::InjectFocus(bool focused) {
    if (!focused) {
        // Held keys and pointer are dropped without a release being signalled; a release arriving
        // later finds nothing held and changes no key or button state.
        Reset();
    }
    if (m_Recorder != nullptr) {
        m_Recorder->Note(
            Recorded(focused ? RecordedEvent::Type::FocusGained : RecordedEvent::Type::FocusLost));
    }
}

void Input::BeginFrame() {
    // Cleared before the queue is read, because Apply takes a set press or release flag to mean
    // this frame already had its one.
    m_PointerDown = false;
    m_PointerUp = false;
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_KeysRepeated.reset();
    m_Text.clear();

    const Vec2 previous = m_PointerPosition;
    KeySet keysChanged;
    // A refused event also holds back unrelated ones behind it. With A down, A up, B down queued,
    // the first frame takes A down, and the next takes A up and B down.
    while (!m_Queue.empty() && Apply(m_Queue.front(), keysChanged)) {
        m_Queue.pop_front();
    }
    // Compares only the frame's start and end, so moving away and back within one frame reads as
    // not moved.
    m_PointerMoved = m_PointerPosition != previous;
}

bool Input::Apply(const Event& e, KeySet& keysChanged) {
    // After this frame's press or release the pointer keeps still until the next frame.
    const bool pointerChanged = m_PointerDown || m_PointerUp;
    switch (e.type) {
        case EventType::PointerDown:
        case EventType::PointerUp: {
            if (pointerChanged) {
                return false;
            }
            const bool down = e.type == EventType::PointerDown;
            if (m_PointerHeld != down) {  // a down while held, or an up while not, only moves it
                (down ? m_PointerDown : m_PointerUp) = true;
                m_PointerHeld = down;
                if (down) {
                    m_PointerPressPosition = e.position;
                }
            }
            m_PointerPosition = e.position;
            return true;
        }
        case EventType::PointerMove:
            if (pointerChanged) {
                return false;
            }
            m_PointerPosition = e.position;
            return true;
        case EventType::KeyDown:
        case EventType::KeyUp: {
            const auto i = static_cast<std::size_t>(e.key);
            const bool down = e.type == EventType::KeyDown;
            // Tested before keysChanged, so a repeat never waits: down, down, up gives a press and
            // a repeat in one frame and the release in the next.
            if (m_KeysHeld.test(i) == down) {
                // A repeat (not a new press, but text editing acts on it), or a release of a key not down.
                if (down) {
                    m_KeysRepeated.set(i);
                }
                return true;
            }
            if (keysChanged.test(i)) {
                return false;
            }
            keysChanged.set(i);
            m_KeysHeld.set(i, down);
            (down ? m_KeysDown : m_KeysUp).set(i);
            return true;
        }
        case EventType::Text:
            m_Text += e.text;
            return true;
    }
    // Reached only by a type outside the enum; true lets it be popped instead of blocking the
    // queue.
    return true;
}

// The pointer's position, its press position and the recorder are kept.
void Input::Reset() {
    m_Queue.clear();
    m_PointerDown = false;
    m_PointerUp = false;
    m_PointerHeld = false;
    m_PointerMoved = false;
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_KeysHeld.reset();
    m_KeysRepeated.reset();
    m_Text.clear();
}

}  // namespace platform
