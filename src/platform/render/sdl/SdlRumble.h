#pragma once

#include <SDL2/SDL.h>

#include "platform/services/Haptics.h"

namespace platform {

// Haptic pulses as game-controller rumble: the first controller attached when it starts (if any) shakes
// briefly for each light, medium or heavy impact.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool hasController() const { return m_Controller != nullptr; }
    void Play(HapticImpact impact);
    // The backend for Haptics::SetBackend; valid while this object lives.
    Haptics::Backend backend();

private:
    bool m_Started = false;
    SDL_GameController* m_Controller = nullptr;
};

}  // namespace platform
