/*
 * Holds one SDL game controller from construction to destruction and plays fixed pulses on it;
 * when none could be opened, Play does nothing. The controller is closed before the subsystem it
 * belongs to is given back.
 */
#include "platform/render/sdl/SdlRumble.h"

namespace platform {

SdlRumble::SdlRumble() {
    m_Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_Started) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            m_Controller = SDL_GameControllerOpen(i);
            if (m_Controller != nullptr) {
                break;
            }
        }
    }
}

SdlRumble::~SdlRumble() {
    if (m_Controller != nullptr) {
        SDL_GameControllerClose(m_Controller);
    }
    if (m_Started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlRumble::Play(HapticImpact impact) {
    if (m_Controller == nullptr) {
        return;
    }
    // Strength (of 0xFFFF) and duration per preset.
    struct Pulse {
        Uint16 low;
        Uint16 high;
        Uint32 ms;
    };
    // Indexed by the numeric value of HapticImpact, so its values must run 0, 1, 2 in this order.
    static constexpr Pulse kPulses[] = {{0x3000, 0x5000, 40}, {0x7000, 0x9000, 70}, {0xFFFF, 0xFFFF, 110}};
    const Pulse& p = kPulses[static_cast<int>(impact)];
    // SDL cancels a rumble still running when a new one starts, so pulses don't add up.
    SDL_GameControllerRumble(m_Controller, p.low, p.high, p.ms);
}

Haptics::Backend SdlRumble::backend() {
    return [this](HapticImpact impact) { Play(impact); };
}

}  // namespace platform
