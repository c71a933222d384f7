/*
 * Advances a scaled clock and a real one together; only the scaled one caps long frames.
 */
#include "platform/scene/Time.h"

#include <algorithm>

namespace platform {

void Time::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    m_UnscaledDelta = realDelta;
    m_Delta = std::min(realDelta, maximumDeltaTime) * m_Scale;
    m_Time += m_Delta;
    m_RealTime += realDelta;
    ++m_Frame;
}

}  // namespace platform
