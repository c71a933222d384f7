#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "ui/PopIn.h"
#include "ui/View.h"

namespace platform {
class Button;
class Image;
class Node;
class Prefab;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class ShardableStatUI;
class WeaponData;

// The weapon popup of the upgrade panel: name, description, icon, level, shard progress, and the
// upgrade (with its soft-currency price) and equip buttons, which go to the weapon manager.
// One row per displayed stat of the weapon, rebuilt at every Init. A locked weapon shows its lock and
// the level that unlocks it where the upgrade button and its price would be; a tap on the upgrade
// button while it cannot upgrade floats what is missing and shakes the button; a done upgrade pops the
// card and the level in again.
class WeaponPopup : public View<WeaponPopup> {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(WeaponData* _WeaponData);
    void Refresh();
    void OnEquipButton();
    void OnUpgradeButton();
    void OnRefusedUpgradeButton();
    void OnCloseButton();
    WeaponData* GetWeaponData() const { return m_WeaponData; }
    const std::vector<ShardableStatUI*>& GetStatUIs() const { return m_StatUIs; }
    platform::Button* GetUpgradeButton() const;
    platform::Button* GetCloseButton() const;
    bool IsLockShown() const;
    std::string GetLockedText() const;
    // How long an upgrade's pop of the card and the level lasts.
    static constexpr float c_UpgradePopDuration = 0.25f;

protected:
    void Awake() override;

private:
    // A done upgrade pops the card (here and in the upgrade panel) and the level in again.
    void PlayUpgradePop();
    // What the pop scales in this popup: the icon and the level's badge.
    std::vector<platform::Node*> PoppedNodes() const;

    platform::Curve m_UpgradePopCurve = PopIn::Overshoot();
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Text> m_DescText;
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_LevelText;
    const platform::Prefab* m_StatUIPrefab = nullptr;
    platform::Ref<platform::RectTransform> m_StatContainer;
    platform::Ref<platform::Node> m_ShardContainer;
    platform::Ref<platform::Image> m_ShardFill;
    platform::Ref<platform::Text> m_ShardText;
    platform::Color m_ShardFillColor = platform::Color::White();
    platform::Color m_ShardCompleteColor = platform::Color::White();
    platform::Ref<platform::Button> m_EquipButton;
    platform::Ref<platform::Button> m_UpgradeButton;
    platform::Ref<platform::Image> m_UpgradePriceIcon;
    platform::Ref<platform::Text> m_UpgradePriceText;
    platform::Ref<platform::Node> m_UpgradeNotif;
    platform::Ref<platform::Button> m_CloseButton;
    platform::Ref<platform::Node> m_LockedContainer;
    platform::Ref<platform::Text> m_LockedText;
    WeaponData* m_WeaponData = nullptr;
    std::vector<ShardableStatUI*> m_StatUIs;

    platform::Subscription m_EquipClickSubscription;
    platform::Subscription m_UpgradeClickSubscription;
    platform::Subscription m_UpgradeRefusedSubscription;
    platform::Subscription m_CloseClickSubscription;
};

}  // namespace game
