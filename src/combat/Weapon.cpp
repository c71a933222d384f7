/*
 * Builds weapons from their data, turns them towards the opposing truck and launches their
 * bullets. Create clones the template, sets side and data through Init, then writes each stat for
 * the level. Match events reset the aim and switch the fighting flag that lets Update choose a new
 * target angle; bullets leave along the smoothed aim, not the exact angle. A shot runs
 * CreateBullet and then PlayBullet, and FireWithChance asks KeepsSpecial in between. Stats live in
 * a map, with damage and cooldown mirrored in two fields that are refreshed after each change.
 */
#include "combat/Weapon.h"

#include <algorithm>

#include "combat/Bullet.h"
#include "combat/EnemyTruck.h"
#include "combat/FightManager.h"
#include "combat/PlayerTruck.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/Match.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/math/Angles.h"
#include "platform/math/Random.h"
#include "platform/render/Animator.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"

namespace game {

namespace {

// How fast the aim closes on its target, per second.
constexpr float c_AimLerpSpeed = 5.0f;

// Bullets fly in the frame of the fight anchor, which advances with the trucks.
platform::Node* FightAnchor(platform::World& _World) {
    const FightManager* fight = FightManager::Instance(_World);
    return fight != nullptr ? fight->node() : nullptr;
}

}  // namespace

Weapon* Weapon::Create(const WeaponData& _Data, bool _IsPlayer, int _Level, platform::Scene& _Scene) {
    if (_Data.m_WeaponPrefab == nullptr) {
        platform::Log::Error("Weapon: " + _Data.path() + " has no m_WeaponPrefab");
        return nullptr;
    }
    platform::Node* root = platform::Instantiate(_Data.m_WeaponPrefab, _Scene);
    Weapon* weapon = root != nullptr ? root->GetComponent<Weapon>() : nullptr;
    if (weapon == nullptr) {
        platform::Log::Error("Weapon: the template of " + _Data.path() + " has no weapon on its root");
        // The clone is already in the scene, so it has to be destroyed before giving up.
        if (root != nullptr) {
            platform::Destroy(root);
        }
        return nullptr;
    }
    weapon->Init(_IsPlayer, &_Data);
    weapon->m_Level = _Level;
    for (const WeaponStat& stat : _Data.m_Stats) {
        // The call is virtual, so a kind that overrides it can also take its chance key from the
        // same list.
        weapon->ApplyStatModifier(stat.m_Key, stat.GetValue(_Level), ModifierType::OVERRIDE);
    }
    return weapon;
}

bool Weapon::IsWeaponPrefab(const platform::Prefab& _Prefab) {
    return platform::PrefabRootHas<Weapon>(_Prefab);
}

void Weapon::Fields(platform::FieldVisitor& f) {
    f("m_Animator", m_Animator);
    f("m_PivotTr", m_PivotTr);
    f("m_PlayerBullet", m_PlayerBullet);
    f("m_EnemyBullet", m_EnemyBullet);
    f("m_BulletSpot", m_BulletSpot);
    f("m_FireTrigger", m_FireTrigger);
    f("m_PlayerShotFX", m_PlayerShotFX);
    f("m_EnemyShotFX", m_EnemyShotFX);
}

void Weapon::Validate(platform::ContentErrors& errors) const {
    const std::pair<const char*, const platform::Prefab*> bullets[] = {{"m_PlayerBullet", m_PlayerBullet},
                                                                       {"m_EnemyBullet", m_EnemyBullet}};
    for (const auto& [field, prefab] : bullets) {
        if (prefab == nullptr) {
            errors.Add(field, "must name a bullet prefab");
        } else if (!platform::PrefabRootHas<Bullet>(*prefab)) {
            errors.Add(field, platform::PrefabRootLacks(*prefab, "Bullet"));
        }
    }
    if (!m_BulletSpot) {
        errors.Add("m_BulletSpot", "must name the muzzle node");
    }
    // The trigger is required only with an animator, since PlayFireAnim uses it nowhere else.
    if (m_Animator && m_FireTrigger.empty()) {
        errors.Add("m_FireTrigger", "must name the animator's firing trigger");
    }
}

void Weapon::Awake() {
    m_Rotation = m_TargetRotation = platform::Quat::Identity();
    // Without a Match the fighting flag is never set, and the aim stays at its neutral rotation.
    // The handlers capture this weapon, so their subscriptions are kept in its own members.
    if (Match* match = Match::Instance(world())) {
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { OnRoundSetupStarted(); });
        m_RoundFightStartedSubscription =
            match->onRoundFightStarted.Subscribe([this](int) { OnRoundFightStarted(); });
        m_RoundFightEndedSubscription =
            match->onRoundFightEnded.Subscribe([this](int) { m_IsFighting = false; });
    }
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        weapons->RegisterWeapon(this);
    }
}

void Weapon::OnDestroy() {
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        weapons->UnregisterWeapon(this);
    }
}

void Weapon::Init(bool _IsPlayer, const WeaponData* _Data) {
    m_Data = _Data;
    m_IsPlayer = _IsPlayer;
}

void Weapon::OnRoundSetupStarted() {
    m_Rotation = m_TargetRotation = platform::Quat::Identity();
}

void Weapon::OnRoundFightStarted() {
    m_IsFighting = true;
    // Aim left over from the previous round is dropped, so each fight starts from the neutral
    // rotation.
    m_Rotation = m_TargetRotation = platform::Quat::Identity();
}

void Weapon::Update() {
    if (m_Data == nullptr || !m_Data->m_FollowTarget) {
        return;
    }
    if (m_IsFighting) {
        if (const Truck* target = GetTarget()) {
            // Measured from the muzzle to the target's centre, as an angle from +Y about the depth
            // axis. A target straight above the muzzle therefore needs no turn, and one along +X
            // needs a quarter turn clockwise.
            const platform::Vec3 d = target->GetCenter() - GetFirePos();
            const float a = platform::SignedAngle({0.0f, 1.0f, 0.0f}, d, {0.0f, 0.0f, 1.0f});
            m_TargetRotation = platform::Quat::AngleAxis(a, {0.0f, 0.0f, 1.0f});
        }
    }
    // A frame of 0.02 s closes a tenth of the remaining gap. From 0.2 s upwards the factor stays
    // at 1, so a long frame lands on the target rotation instead of overshooting. Outside a fight
    // the aim keeps easing towards the last target rotation.
    const float t = std::clamp(world().time().delta() * c_AimLerpSpeed, 0.0f, 1.0f);
    m_Rotation = platform::Quat::Lerp(m_Rotation, m_TargetRotation, t);
    if (platform::Node* pivot = m_PivotTr.get()) {
        // Sets the world rotation, because the angle was measured in world space; a tilt of the
        // truck is not added to it.
        pivot->SetRotation(m_Rotation);
    }
}

// The slot held before is not told here, so call DetachFromSlot first when moving a weapon. A null
// slot only clears the reference.
void Weapon::AttachToSlot(WeaponSlot* _Slot) {
    m_WeaponSlot = _Slot;
    if (_Slot != nullptr) {
        _Slot->AttachWeapon(this);
    }
}

void Weapon::DetachFromSlot() {
    if (WeaponSlot* slot = m_WeaponSlot.get()) {
        slot->DetachWeapon();
    }
    // Cleared even when the slot no longer exists.
    m_WeaponSlot = nullptr;
}

bool Weapon::IsAttachedToSlot() const {
    return static_cast<bool>(m_WeaponSlot);
}

WeaponSlot* Weapon::GetSlot() const {
    return m_WeaponSlot.get();
}

void Weapon::PlayFireAnim() {
    if (platform::Animator* animator = m_Animator.get()) {
        animator->SetTrigger(m_FireTrigger);
    }
    const platform::Prefab* fx = m_IsPlayer ? m_PlayerShotFX : m_EnemyShotFX;
    // The flash is made a child of the muzzle and given a zero local pose, so it starts exactly
    // there and follows the barrel.
    if (platform::Node* spot = m_BulletSpot.get(); spot != nullptr && fx != nullptr) {
        if (platform::Node* flash = platform::Instantiate(fx, node()->scene(), spot)) {
            flash->SetLocalPosition({});
            flash->SetLocalRotation(platform::Quat::Identity());
        }
    }
}

platform::Vec3 Weapon::GetFirePos() const {
    const platform::Node* spot = m_BulletSpot.get();
    return spot != nullptr ? spot->position() : node()->position();
}

// Null without a Match. Both branches are cast to Truck because the conditional needs one common
// type for the two truck classes.
Truck* Weapon::GetSender() const {
    const Match* match = Match::Instance(world());
    if (match == nullptr) {
        return nullptr;
    }
    return m_IsPlayer ? static_cast<Truck*>(match->GetPlayerTruck())
                      : static_cast<Truck*>(match->GetEnemyTruck());
}

Truck* Weapon::GetTarget() const {
    const Match* match = Match::Instance(world());
    if (match == nullptr) {
        return nullptr;
    }
    return m_IsPlayer ? static_cast<Truck*>(match->GetEnemyTruck())
                      : static_cast<Truck*>(match->GetPlayerTruck());
}

// Null when the side has no template or its root has no Bullet; in the second case the clone is
// destroyed so it does not stay in the scene. The bullet does not move on its way until PlayBullet
// hands it its trucks and damage.
Bullet* Weapon::CreateBullet() {
    const platform::Prefab* prefab = m_IsPlayer ? m_PlayerBullet : m_EnemyBullet;
    if (prefab == nullptr) {
        return nullptr;
    }
    platform::Node* root =
        platform::Instantiate(prefab, node()->scene(), FightAnchor(world()), GetFirePos(), m_Rotation);
    Bullet* bullet = root != nullptr ? root->GetComponent<Bullet>() : nullptr;
    if (root != nullptr && bullet == nullptr) {
        platform::Destroy(root);
    }
    return bullet;
}

// Needs a non-null bullet and takes over its fate: with either truck missing, the bullet is
// destroyed instead of being left without a flight. Damage is read at launch, so later stat
// changes do not alter the value passed here.
void Weapon::PlayBullet(Bullet* _Bullet) {
    Truck* sender = GetSender();
    Truck* target = GetTarget();
    if (sender == nullptr || target == nullptr) {
        platform::Destroy(_Bullet->node());
        return;
    }
    _Bullet->Play(m_IsPlayer, this, sender, target, GetDamage());
}

void Weapon::FirePlain() {
    if (Bullet* bullet = CreateBullet()) {
        PlayBullet(bullet);
    }
}

// A cooldown of 0.5 and a damage of 10 give 2 x 10 = 20. The cooldown must be above 0 for a finite
// result.
float Weapon::DamagePerSecond() const {
    return (1.0f / GetStat(Constants::c_StatCooldown)) * GetStat(Constants::c_StatDamage);
}

bool Weapon::KeepsSpecial(bool _CanEffect, std::string_view _ChanceKey) {
    if (!_CanEffect) {
        return false;  // no draw: shots from the chain never carry the special effect
    }
    const float chance = GetStat(_ChanceKey);
    // A chance of 1 keeps it on every opening shot, even on a draw of exactly 1.
    return world().random().Value() < chance || chance >= 1.0f;
}

float Weapon::GetStat(std::string_view _Key) const {
    return GameSystem::GetStat(m_Stats, _Key);
}

// Other keys are ignored without a message. The refresh must follow the write, or GetDamage and
// GetCooldown would go on returning the old values.
void Weapon::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatDamage || _Key == Constants::c_StatCooldown) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        RefreshHotStats();
    }
}

void Weapon::RefreshHotStats() {
    m_Damage = GameSystem::GetStat(m_Stats, Constants::c_StatDamage);
    m_Cooldown = GameSystem::GetStat(m_Stats, Constants::c_StatCooldown);
}

void Weapon::ApplyStatModifierWithChance(std::string_view _Key, float _Value, ModifierType _Modifier,
                                         std::string_view _ChanceKey) {
    // Naming the class skips virtual dispatch; an override that forwards to this method would
    // otherwise be called again without end.
    Weapon::ApplyStatModifier(_Key, _Value, _Modifier);
    // The chance key must differ from the damage and cooldown keys, or the modifier would be
    // applied twice.
    if (_Key == _ChanceKey) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        RefreshHotStats();
    }
}

}  // namespace game
