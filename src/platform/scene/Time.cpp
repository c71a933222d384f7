/*
 * Moves the scaled and real clocks on together, and answers the static calls from the thread's
 * current World.
 */
#include "platform/scene/Time.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace platform {

void Time::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    m_UnscaledDelta = realDelta;
    // The cap applies before the scale: at scale 0.5 a 2 s hitch adds 1/3 x 0.5, about 0.167 s,
    // here and the full 2 s to m_RealTime.
    m_Delta = std::min(realDelta, maximumDeltaTime) * m_Scale;
    m_Time += m_Delta;
    m_RealTime += realDelta;
    ++m_Frame;
}

float Time::deltaTime() {
    return World::Current().time().delta();
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDelta();
}
float Time::time() {
    return static_cast<float>(World::Current().time().now());
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realNow());
}
float Time::timeScale() {
    return World::Current().time().scale();
}
void Time::SetTimeScale(float scale) {
    World::Current().time().SetScale(scale);
}
int64_t Time::frameCount() {
    return World::Current().time().frame();
}

}  // namespace platform
