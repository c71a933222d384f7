#pragma once

#include <array>
#include <functional>

namespace platform {

enum class HapticImpact { Light, Medium, Heavy };

// The haptics device: light, medium and heavy impact presets. Every pulse is counted (tests, debug
// overlay) and handed to the backend when one is plugged in (controller rumble in the window runner).
class Haptics {
public:
    using Backend = std::function<void(HapticImpact)>;

    void Play(HapticImpact impact);
    // Replaces the backend; an empty function unplugs it.
    void SetBackend(Backend backend);

    int count(HapticImpact impact) const;
    int total() const;

private:
    std::array<int, 3> m_Counts{};
    Backend m_Backend;
};

}  // namespace platform
