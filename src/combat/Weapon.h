#pragma once

#include <string>
#include <string_view>

#include "core/GameSystem.h"
#include "core/IStatModifier.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class Animator;
class FieldVisitor;
class Node;
class Prefab;
class Scene;
}  // namespace platform

namespace game {

class Bullet;
class Truck;
class WeaponData;
class WeaponSlot;

// A weapon mounted in a weapon slot: its stats ("Damage", "Cooldown" and, for some kinds, the chance of
// a special bullet), the barrel that follows the opposing truck during a fight, the firing animation
// with its muzzle flash, and the bullets it creates. Each kind decides in Fire which special
// behaviour, if any, a shot keeps.
class Weapon : public platform::Component, public IStatModifier {
public:
    // Clones the data's template (no parent), gives it its side and data, and sets every stat of the
    // data at `_Level` (the player's stored level, or the opponent's level of this match). Keys the
    // weapon does not accept are dropped. Logs and returns nullptr when the template has no weapon.
    // Used for the player's weapons at game start and for the opponent's at the first round setup.
    static Weapon* Create(const WeaponData& _Data, bool _IsPlayer, int _Level, platform::Scene& _Scene);
    // Whether a template's root carries a weapon component (a content rule of weapon data).
    static bool IsWeaponPrefab(const platform::Prefab& _Prefab);

    void Fields(platform::FieldVisitor& f) override;
    // A bullet template for each side, each with a Bullet on its root.
    void Validate(platform::ContentErrors& errors) const override;

    virtual void Init(bool _IsPlayer, const WeaponData* _Data);
    // One shot; only the opening shot of a cycle may keep the weapon's special behaviour.
    virtual void Fire(bool _CanEffect) = 0;
    // Damage per second of one bullet per reload.
    virtual float GetPower() const = 0;

    // Mounts the weapon in the slot (the slot takes it under its node).
    void AttachToSlot(WeaponSlot* _Slot);
    void DetachFromSlot();
    bool IsAttachedToSlot() const;
    WeaponSlot* GetSlot() const;
    const WeaponData* GetData() const { return m_Data; }
    bool IsPlayer() const { return m_IsPlayer; }
    // The level its stats were set for by Create (0 for a weapon made another way).
    int GetLevel() const { return m_Level; }
    platform::Quat GetRotation() const { return m_Rotation; }

    // The firing animation and the muzzle flash of the opening shot.
    void PlayFireAnim();
    // Where bullets start: the muzzle, or the weapon itself without one.
    platform::Vec3 GetFirePos() const;
    // The truck of the opposing side.
    Truck* GetTarget() const;

    float GetStat(std::string_view _Key) const final;
    // The two stats read every frame and every shot, kept beside the map as it changes: no lookup by name.
    float GetDamage() const { return m_Damage; }
    float GetCooldown() const { return m_Cooldown; }
    // "Damage" and "Cooldown"; kinds with a chance stat also take their chance key.
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
    void RegisterFeature(std::string_view, int, FeatureParams) override {}
    void UnregisterFeature(std::string_view, int) override {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A fresh bullet of the weapon's side under the fight anchor, at the muzzle, turned like the aim.
    Bullet* CreateBullet();
    // The truck of the weapon's own side.
    Truck* GetSender() const;
    // Starts the bullet's flight at the weapon's damage.
    void PlayBullet(Bullet* _Bullet);
    // The shot of the kinds without a chance stat: every behaviour of the template runs.
    void FirePlain();
    // (1 / Cooldown) x Damage: the damage per second of one bullet per reload.
    float DamagePerSecond() const;
    // The shot of the kinds with a chance stat: the special behaviour B is kept only on an opening shot
    // whose roll falls below the chance; otherwise it is removed before the bullet starts. No random
    // number is drawn for other shots.
    template <class B>
    void FireWithChance(bool _CanEffect, std::string_view _ChanceKey);
    // The base keys, then the kind's chance key.
    void ApplyStatModifierWithChance(std::string_view _Key, float _Value, ModifierType _Modifier,
                                     std::string_view _ChanceKey);

private:
    // Copies the stats read on the hot path out of the map.
    void RefreshHotStats();
    void OnRoundSetupStarted();
    void OnRoundFightStarted();
    // Removes a bullet's special behaviour unless this shot keeps it.
    bool KeepsSpecial(bool _CanEffect, std::string_view _ChanceKey);

    // Editor-set.
    platform::Ref<platform::Animator> m_Animator;
    platform::Ref<platform::Node> m_PivotTr;
    const platform::Prefab* m_PlayerBullet = nullptr;
    const platform::Prefab* m_EnemyBullet = nullptr;
    platform::Ref<platform::Node> m_BulletSpot;
    std::string m_FireTrigger;
    const platform::Prefab* m_PlayerShotFX = nullptr;
    const platform::Prefab* m_EnemyShotFX = nullptr;

    const WeaponData* m_Data = nullptr;
    bool m_IsPlayer = false;
    int m_Level = 0;
    platform::Ref<WeaponSlot> m_WeaponSlot;
    bool m_IsFighting = false;
    platform::Quat m_Rotation = platform::Quat::Identity();
    platform::Quat m_TargetRotation = platform::Quat::Identity();
    StatMap m_Stats;
    float m_Damage = 0.0f;
    float m_Cooldown = 0.0f;

    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
    platform::Subscription m_RoundFightEndedSubscription;
};

}  // namespace game

#include "combat/Bullet.h"

namespace game {

template <class B>
void Weapon::FireWithChance(bool _CanEffect, std::string_view _ChanceKey) {
    Bullet* bullet = CreateBullet();
    if (bullet == nullptr) {
        return;
    }
    if (!KeepsSpecial(_CanEffect, _ChanceKey)) {
        if (B* special = bullet->template GetComponent<B>()) {
            platform::DestroyImmediate(special);
        }
    }
    PlayBullet(bullet);
}

}  // namespace game
