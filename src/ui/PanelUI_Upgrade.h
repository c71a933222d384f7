#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "ui/PanelUI.h"

namespace platform {
class FieldVisitor;
class Prefab;
class RectTransform;
}  // namespace platform

namespace game {

class WeaponBlockUI;
class WeaponData;
class WeaponSlotUI;
class WeaponUI;

// The upgrade panel: the deck as a row of slots and, below it, titled blocks of weapon cards. The
// weapon manager builds it once per scene and refreshes it.
class PanelUI_Upgrade : public PanelUI {
public:
    void Fields(platform::FieldVisitor& f) override;

    // A new deck slot under the slot container, numbered after those before it, its equip button hidden.
    WeaponSlotUI* RegisterSlot();
    WeaponSlotUI* GetSlotUI(int _Index) const;
    int GetSlotCount() const { return static_cast<int>(m_WeaponSlotUIs.size()); }
    // A new block of cards under the block container with this header.
    WeaponBlockUI* RegisterBlock(const std::string& _HeaderStr);
    const std::vector<platform::Ref<WeaponBlockUI>>& GetBlocks() const { return m_WeaponBlockUIs; }
    // Refreshes every card of every block.
    void Refresh();
    // The first card of this weapon in the blocks (deck slots are not searched), or nullptr.
    WeaponUI* GetWeaponUI(const WeaponData* _WeaponData) const;

private:
    const platform::Prefab* m_WeaponSlotUIPrefab = nullptr;
    platform::Ref<platform::RectTransform> m_SlotContainer;
    const platform::Prefab* m_WeaponBlockUIPrefab = nullptr;
    platform::Ref<platform::RectTransform> m_BlockContainer;
    std::vector<platform::Ref<WeaponSlotUI>> m_WeaponSlotUIs;
    std::vector<platform::Ref<WeaponBlockUI>> m_WeaponBlockUIs;
};

}  // namespace game
