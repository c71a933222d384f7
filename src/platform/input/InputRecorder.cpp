#include "platform/input/InputRecorder.h"

#include "platform/input/Input.h"
#include "platform/scene/Time.h"

namespace platform {

InputRecorder::InputRecorder(Input& input, const Time& time) : m_Input(input), m_Time(time) {
    m_Input.SetRecorder(this);
}

InputRecorder::~InputRecorder() {
    if (m_Input.recorder() == this) {
        m_Input.SetRecorder(nullptr);
    }
}

void InputRecorder::Note(RecordedEvent event) {
    event.frame = m_Time.frame();
    // Moves in a row within a frame come to the last of them, whatever the Input does with them (each
    // only sets the position), so only the last is kept: a mouse sends hundreds a second.
    if (event.type == RecordedEvent::Type::PointerMove && !m_Events.empty() &&
        m_Events.back().type == RecordedEvent::Type::PointerMove && m_Events.back().frame == event.frame) {
        m_Events.back() = std::move(event);
        return;
    }
    m_Events.push_back(std::move(event));
}

void InputRecorder::NoteStep(float seconds) {
    if (m_Step == seconds) {
        return;
    }
    m_Step = seconds;
    RecordedEvent e;
    e.type = RecordedEvent::Type::Step;
    e.step = seconds;
    Note(std::move(e));
}

void InputRecorder::NoteScene(const std::string& name) {
    RecordedEvent e;
    e.type = RecordedEvent::Type::Scene;
    e.text = name;
    Note(std::move(e));
}

void InputRecorder::NoteReload() {
    RecordedEvent e;
    e.type = RecordedEvent::Type::Reload;
    Note(std::move(e));
}

}  // namespace platform
