/*
 * Counts each pulse in the array slot given by the enum's value, then calls the backend if one is
 * set, so counts grow even without one.
 */
#include "platform/services/Haptics.h"

#include <numeric>
#include <utility>

namespace platform {

void Haptics::Play(HapticImpact impact) {
    ++m_Counts[static_cast<std::size_t>(impact)];
    if (m_Backend) {
        m_Backend(impact);
    }
}

void Haptics::SetBackend(Backend backend) {
    m_Backend = std::move(backend);
}

int Haptics::count(HapticImpact impact) const {
    return m_Counts[static_cast<std::size_t>(impact)];
}

int Haptics::total() const {
    return std::accumulate(m_Counts.begin(), m_Counts.end(), 0);
}

}  // namespace platform
