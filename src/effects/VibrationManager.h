#pragma once

#include "core/SingletonMB.h"

namespace platform {
class FieldVisitor;
}

namespace game {

// Touch feedback. Any component may ask for a light, medium or heavy pulse during a frame; after all
// updates of the frame at most one pulse plays, the strongest one that is ready, and each strength
// keeps a minimum game time between two of its pulses. Requests made while haptics are off are dropped.
class VibrationManager final : public SingletonMB<VibrationManager> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The player's stored setting (off on a fresh install).
    bool IsVibrationEnabled() const;
    // Stores the setting and applies it at once.
    void EnableVibrations(bool _Enable);

    void PlayLightHaptic() { m_PlayLightHaptic = m_CanPlayHaptic; }
    void PlayMediumHaptic() { m_PlayMediumHaptic = m_CanPlayHaptic; }
    void PlayHardHaptic() { m_PlayHardHaptic = m_CanPlayHaptic; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float m_MinLightFrequency = 0.0f;
    float m_MinMediumFrequency = 0.0f;
    float m_MinHardFrequency = 0.0f;

    bool m_PlayLightHaptic = false;
    float m_LightHapticTime = 0.0f;
    bool m_PlayMediumHaptic = false;
    float m_MediumHapticTime = 0.0f;
    bool m_PlayHardHaptic = false;
    float m_HardHapticTime = 0.0f;

    bool m_CanPlayHaptic = false;
};

}  // namespace game
