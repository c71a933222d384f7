/*
 * Runs the timers of a truck's burn and stun and switches their looping effects on and off. Init
 * creates both effects and must come first for them to show; Burn and Stun then start or extend a
 * status, and Tick counts it down. Tick deals damage and ends a status through the truck instead
 * of changing its own flags, so those calls can come back into this object while Tick is still
 * running.
 */
#include "combat/TruckStatus.h"

#include <algorithm>

#include "combat/Truck.h"
#include "combat/WeaponSlot.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Node.h"

namespace game {

namespace {

// Starts or stops every particle effect of a looping effect's tree (its root may be a plain node).
// Stopped, the particles already emitted finish.
void SetEmitting(platform::Node* _Fx, bool _Emitting) {
    if (_Fx == nullptr) {
        return;
    }
    for (platform::ParticleEffect* particles : _Fx->GetComponentsInChildren<platform::ParticleEffect>(true)) {
        if (_Emitting) {
            particles->Play(false);
        } else {
            particles->Stop(false);
        }
    }
}

}  // namespace

void TruckStatus::Fields(platform::FieldVisitor& f) {
    f("m_BurnFX", m_BurnFX);
    f("m_StunFX", m_StunFX);
}

void TruckStatus::Init(Truck& _Truck) {
    m_BurnFXInstance = _Truck.CreateFX(m_BurnFX);
    SetEmitting(m_BurnFXInstance.get(), false);
    m_StunFXInstance = _Truck.CreateFX(m_StunFX);
    SetEmitting(m_StunFXInstance.get(), false);
}

void TruckStatus::Burn(float _Duration, float _TickDuration, float _TickDamage) {
    // A fresh burn deals its first damage one full tick interval after it starts, not at once.
    if (!m_IsBurning) {
        m_BurnRemTime = _Duration;
        m_BurnTickRemTime = _TickDuration;
        m_BurnTickDuration = _TickDuration;
        m_BurnTickDamage = _TickDamage;
        m_IsBurning = true;
        SetEmitting(m_BurnFXInstance.get(), true);
        return;
    }
    m_BurnRemTime = std::max(_Duration, m_BurnRemTime);
    // The pending tick can only move closer, so repeated burns cannot keep putting it off. A burn
    // with 3 s left, a 0.5 s tick and 4 damage, merged with 2 s, 0.25 s and 6, becomes 3 s, 0.25 s
    // and 6.
    m_BurnTickRemTime = std::min(m_BurnTickRemTime, _TickDuration);
    m_BurnTickDuration = std::min(m_BurnTickDuration, _TickDuration);
    m_BurnTickDamage = std::max(_TickDamage, m_BurnTickDamage);
}

void TruckStatus::Unburn() {
    m_IsBurning = false;
    SetEmitting(m_BurnFXInstance.get(), false);
}

void TruckStatus::Stun(float _Duration, const std::vector<platform::Ref<WeaponSlot>>& _Slots) {
    if (m_IsStun) {
        // The slots are already stunned, so only the time is extended.
        m_StunRemTime = std::max(_Duration, m_StunRemTime);
        return;
    }
    m_IsStun = true;
    for (const auto& slot : _Slots) {
        if (slot) {
            slot->Stun();
        }
    }
    m_StunRemTime = _Duration;
    SetEmitting(m_StunFXInstance.get(), true);
}

void TruckStatus::Unstun(const std::vector<platform::Ref<WeaponSlot>>& _Slots) {
    m_IsStun = false;
    for (const auto& slot : _Slots) {
        if (slot) {
            slot->Unstun();
        }
    }
    SetEmitting(m_StunFXInstance.get(), false);
}

void TruckStatus::StopFX() {
    // Only the effects stop here; the status flags and timers stay as they are.
    SetEmitting(m_StunFXInstance.get(), false);
    SetEmitting(m_BurnFXInstance.get(), false);
}

void TruckStatus::Tick(float _Delta, Truck& _Truck) {
    if (m_IsBurning) {
        m_BurnRemTime -= _Delta;
        m_BurnTickRemTime -= _Delta;
        // At most one tick lands per call. It comes before the end check, so a tick due in the
        // burn's last frame still deals its damage.
        if (m_BurnTickRemTime <= 0.0f) {
            m_BurnTickRemTime = m_BurnTickDuration;
            _Truck.TakeDamage(m_BurnTickDamage, DamageKind::Burn);
        }
        // The tick may have killed the truck: its collapse has ended the burn already.
        if (m_IsBurning && m_BurnRemTime <= 0.0f) {
            _Truck.Unburn();
        }
    }
    // Checked after the burn, whose damage may just have killed the truck; a dead truck's stun
    // time stands still.
    if (m_IsStun && _Truck.IsAlive()) {
        m_StunRemTime -= _Delta;
        if (m_StunRemTime <= 0.0f) {
            _Truck.Unstun();
        }
    }
}

}  // namespace game
