#pragma once

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
class Image;
class Node;
class Text;
}  // namespace platform

namespace game {

class PulseAnimUI;
class WeaponData;

// One weapon card: the icon and, once the weapon is unlocked, its level, shard progress and an upgrade
// badge; while locked, the grey icon and the player level that unlocks it. A tap opens the weapon popup.
// A card whose weapon can be upgraded pulses (its optional pulse starts and stops with that state).
class WeaponUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(WeaponData* _WeaponData);
    void Refresh();
    // Forwards the weapon to the weapon manager.
    void OnButtonTap();
    WeaponData* GetWeaponData() const { return m_WeaponData; }
    // An upgrade's pop: the icon and the level badge scale in along `_Curve` (which must outlive it)
    // over `_Duration`; the card's own pulse goes on untouched.
    void PlayUpgradePop(const platform::Curve& _Curve, float _Duration);
    platform::Node* GetLevelContainer() const { return m_LevelContainer.get(); }

    // The shard bar of a card or of the weapon popup: filled count / goal, "count/goal", tinted with
    // `_FillColor` below the goal and `_CompleteColor` from it on.
    static void ShowShards(platform::World& _World, const WeaponData& _WeaponData, platform::Image* _Fill,
                           platform::Text* _Text, platform::Color _FillColor, platform::Color _CompleteColor);

protected:
    // A button on the card's root opens the popup.
    void Awake() override;

private:
    void ShowUpgradable(bool _Upgradable);

    platform::Ref<platform::Node> m_LevelContainer;
    platform::Ref<platform::Text> m_LevelText;
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Node> m_UnlockedContainer;
    platform::Ref<platform::Node> m_LockedContainer;
    platform::Ref<platform::Node> m_Notif;
    platform::Ref<platform::Image> m_ShardFill;
    platform::Ref<platform::Text> m_ShardText;
    platform::Color m_ShardFillColor = platform::Color::White();
    platform::Color m_ShardCompleteColor = platform::Color::White();
    platform::Ref<platform::Text> m_UnlockText;
    platform::Ref<PulseAnimUI> m_UpgradablePulse;
    WeaponData* m_WeaponData = nullptr;

    platform::Subscription m_TapSubscription;
};

}  // namespace game
