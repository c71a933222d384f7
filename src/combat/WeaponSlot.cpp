#include "combat/WeaponSlot.h"

#include "core/Constants.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponSlot);

void WeaponSlot::Fields(platform::FieldVisitor& f) {
    f("m_IsPlayer", m_IsPlayer);
}

float WeaponSlot::GetStat(std::string_view _Key) const {
    return GameSystem::GetStat(m_Stats, _Key);
}

void WeaponSlot::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatCooldownFactor) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
    }
}

}  // namespace game
