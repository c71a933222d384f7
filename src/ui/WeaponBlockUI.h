#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Prefab;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class WeaponData;
class WeaponUI;

// One titled block of weapon cards in the upgrade panel ("Unlocked Cards", "Locked Cards").
class WeaponBlockUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(const std::string& _HeaderStr);
    // A new card of this weapon under the container, refreshed.
    void RegisterWeapon(WeaponData* _WeaponData);
    void Refresh();
    WeaponUI* GetWeaponUI(const WeaponData* _WeaponData) const;
    const std::vector<platform::Ref<WeaponUI>>& GetWeaponUIs() const { return m_WeaponUIs; }
    std::string GetHeader() const;

private:
    platform::Ref<platform::Text> m_HeaderText;
    const platform::Prefab* m_WeaponUIPrefab = nullptr;
    platform::Ref<platform::RectTransform> m_Container;
    std::vector<platform::Ref<WeaponUI>> m_WeaponUIs;
};

}  // namespace game
