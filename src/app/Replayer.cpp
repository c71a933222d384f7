/*
 * Turns a recorded event list back into calls on the World's input, screen, scenes and reloader, a
 * frame at a time. BeforeFrame must run before the World is stepped, and the World steps by the
 * value it returns. Progress is measured on the World's own frame counter, which done compares
 * with the recording's end frame.
 */
#include "app/Replayer.h"

#include "app/ContentReloader.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

namespace app {

using Type = platform::RecordedEvent::Type;

Replayer::Replayer(platform::World& world, platform::Recording recording, ContentReloader* reloader)
    : m_World(world), m_Recording(std::move(recording)), m_Reloader(reloader) {}

float Replayer::BeforeFrame() {
    platform::Input& input = m_World.input();
    const int64_t frame = m_World.time().frame();
    // Takes events up to and including the current frame and stops at the first later one, so the
    // list must be in frame order: with events at frames 3, 3 and 5, a call at frame 3 feeds two
    // and leaves the last. m_Next only moves forward, so no event is fed twice.
    for (; m_Next < m_Recording.events.size() && m_Recording.events[m_Next].frame <= frame; ++m_Next) {
        const platform::RecordedEvent& e = m_Recording.events[m_Next];
        switch (e.type) {
            case Type::PointerDown:
                input.InjectPointerDown(e.position);
                break;
            case Type::PointerMove:
                input.InjectPointerMove(e.position);
                break;
            case Type::PointerUp:
                input.InjectPointerUp(e.position);
                break;
            case Type::KeyDown:
            case Type::KeyUp:
                input.InjectKey(e.key, e.type == Type::KeyDown);
                break;
            case Type::Text:
                input.InjectText(e.text);
                break;
            case Type::FocusGained:
            case Type::FocusLost:
                input.InjectFocus(e.type == Type::FocusGained);
                break;
            case Type::Resize:
                platform::Screen::Of(m_World).SetWindowSize(e.size);
                input.InjectWindowSize(e.size);
                break;
            case Type::Step:
                // Stays in force until another Step event replaces it; frames without one reuse
                // the last step.
                m_Step = e.step;
                break;
            case Type::Scene:
                m_World.LoadScene(e.text);
                break;
            case Type::Reload:
                if (m_Reloader != nullptr) {
                    m_Reloader->Apply();
                }
                break;
        }
    }
    return m_Step;
}

bool Replayer::done() const {
    return m_World.time().frame() >= m_Recording.endFrame;
}

}  // namespace app
