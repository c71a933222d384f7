#include "effects/VibrationManager.h"

#include "core/SaveManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"

namespace game {

RR_REGISTER_COMPONENT(VibrationManager);

namespace {

// Plays the pulse if one is pending and its strength's minimum interval has passed since the last one.
bool TryPlay(platform::Haptics& haptics, bool& pending, float& lastTime, float minInterval, float now,
             platform::HapticImpact impact) {
    if (!pending || now - lastTime <= minInterval) {
        return false;
    }
    pending = false;
    lastTime = now;
    haptics.Play(impact);
    return true;
}

}  // namespace

void VibrationManager::Fields(platform::FieldVisitor& f) {
    f("m_MinLightFrequency", m_MinLightFrequency);
    f("m_MinMediumFrequency", m_MinMediumFrequency);
    f("m_MinHardFrequency", m_MinHardFrequency);
}

// A scene without a save store reads haptics as off, like a fresh install, rather than failing.
bool VibrationManager::IsVibrationEnabled() const {
    const SaveManager* save = SaveManager::Instance(world());
    return save != nullptr && save->IsVibrationEnabled();
}

void VibrationManager::EnableVibrations(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->SetVibrationEnabled(_Enable);
    }
    m_CanPlayHaptic = _Enable;
}

void VibrationManager::Start() {
    m_CanPlayHaptic = IsVibrationEnabled();
}

// After every update of the frame: at most one pulse, the strongest that is ready.
void VibrationManager::LateUpdate() {
    const float now = static_cast<float>(world().time().now());
    platform::Haptics& haptics = world().haptics();
    if (TryPlay(haptics, m_PlayHardHaptic, m_HardHapticTime, m_MinHardFrequency, now,
                platform::HapticImpact::Heavy)) {
        return;
    }
    if (TryPlay(haptics, m_PlayMediumHaptic, m_MediumHapticTime, m_MinMediumFrequency, now,
                platform::HapticImpact::Medium)) {
        return;
    }
    TryPlay(haptics, m_PlayLightHaptic, m_LightHapticTime, m_MinLightFrequency, now,
            platform::HapticImpact::Light);
}

}  // namespace game
