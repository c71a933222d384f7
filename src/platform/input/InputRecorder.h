#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/RecordedEvent.h"

namespace platform {

class Input;
class Time;

// Keeps every event an Input receives, stamped with the frame it arrived in (the frames stepped so far),
// and what the run does outside the Input that a replay must repeat: the step of each frame when it
// changes, a scene loaded from outside the game, a content reload. Attaches itself to the Input while
// it lives.
class InputRecorder {
public:
    InputRecorder(Input& input, const Time& time);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // An event the Input received (the Input calls it). A move right after a move of the same frame
    // replaces it.
    void Note(RecordedEvent event);
    // The real time the coming frame steps; kept only when it differs from the last one kept.
    void NoteStep(float seconds);
    // A scene the run loads from outside the game (the autoplay runner's reload).
    void NoteScene(const std::string& name);
    // The content was swapped for what is in the content folder now.
    void NoteReload();

    const std::vector<RecordedEvent>& events() const { return m_Events; }

private:
    Input& m_Input;
    const Time& m_Time;
    std::vector<RecordedEvent> m_Events;
    std::optional<float> m_Step;
};

}  // namespace platform
