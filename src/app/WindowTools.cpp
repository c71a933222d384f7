/*
 * Turns each frame's real time into the window's step and, after the frame, acts on the
 * developer's keys. Both halves share the recorder: Step notes its result there, and the F2 report
 * is written from it. Reloads are only requested here; the reloader acts on them in its own
 * AfterFrame.
 */
#include "app/WindowTools.h"

#include <cmath>

#include "app/BugReport.h"
#include "app/SessionRecorder.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace app {

WindowTools::WindowTools(platform::World& world, SessionRecorder& recorder, const std::string& firstScene,
                         bool watchContent)
    : m_World(world),
      m_Recorder(recorder),
      m_Reloader(world, firstScene, &recorder.events()),
      m_Watch(watchContent) {}

float WindowTools::Step(float elapsed) {
    const int fps = m_World.time().targetFrameRate() > 0 ? m_World.time().targetFrameRate() : 60;
    const float frame = 1.0f / static_cast<float>(fps);
    const float owed = elapsed + m_Carried;
    float step = owed;
    m_Carried = 0.0f;
    // At 60 frames per second, two frames of 0.0175 s both step 0.01667 and carry 0.00083, then
    // 0.00167; a third owes 0.01917, misses the snap and pays everything back.
    if (std::abs(owed - frame) < c_SnapSeconds) {
        step = frame;
        m_Carried = owed - frame;
    }
    m_Recorder.events().NoteStep(step);
    return step;
}

void WindowTools::AfterFrame() {
    const platform::Input& input = m_World.input();
    if (input.GetKeyDown(platform::KeyCode::F2)) {
        std::string error;
        if (const auto folder = BugReport::Write(m_World, m_Recorder, error)) {
            m_World.logger().Info("Report saved in " + folder->string());
            platform::RenderSystem::Of(m_World).debugOverlay().Float("Report saved");
        } else {
            m_World.logger().Error("Report not saved: " + error);
            platform::RenderSystem::Of(m_World).debugOverlay().Float("Report not saved (see the log)");
        }
    }
    if (input.GetKeyDown(platform::KeyCode::F5)) {
        m_Reloader.Request();
    }
    if (m_Watch) {
        m_Reloader.Watch();
    }
    // Comes last, so a request made above is already known to the reloader.
    m_Reloader.AfterFrame();
}

}  // namespace app
