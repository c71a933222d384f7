/*
 * Runs one truck through the rounds of a match. Match events drive it: round setup restores the
 * body, fight start shuffles the parts and fills the life, and the collapse ends burn and stun.
 * During a fight, damage and heals both pass through ApplyStatModifier, which changes the life
 * held by TruckLife and refreshes the display; TakeDamage then adds flash, sound, event, thrown
 * parts and perhaps death. Subclasses supply the life bar and may extend the round steps, calling
 * the base version for the shared work.
 */
#include "combat/Truck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/TruckPart.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/Match.h"
#include "effects/Rotate.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

namespace {

// A world without a Match counts as not fighting, so damage, burns, stuns and death are all
// ignored there.
bool IsFightPlaying(platform::World& _World) {
    const Match* match = Match::Instance(_World);
    return match != nullptr && match->IsFightPlaying();
}

// The caller picks the strength by passing the manager's method; without a manager nothing
// vibrates.
void PlayHaptic(platform::World& _World, void (VibrationManager::*_Play)()) {
    if (VibrationManager* vibrations = VibrationManager::Instance(_World)) {
        (vibrations->*_Play)();
    }
}

// Clones an effect under the truck at its origin, upright.
platform::Node* CloneAtOrigin(const platform::Prefab* _Template, platform::Node* _Parent) {
    // Effects are optional in content, so a missing template gives null rather than an error.
    if (_Template == nullptr) {
        return nullptr;
    }
    platform::Node* fx = platform::Instantiate(_Template, *_Parent);  // always a truck's node
    if (fx != nullptr) {
        fx->SetLocalPosition({});
        fx->SetLocalRotation(platform::Quat::Identity());
    }
    return fx;
}

// Reports each empty entry by its index, so an empty third weapon slot shows up as
// "m_WeaponSlots[2]".
template <class T>
void CheckReferences(platform::ContentErrors& _Errors, const std::string& _Where, const char* _Field,
                     const std::vector<platform::Ref<T>>& _List) {
    for (size_t i = 0; i < _List.size(); ++i) {
        if (!_List[i]) {
            _Errors.Add(_Where + _Field + "[" + std::to_string(i) + "]", "names nothing");
        }
    }
}

}  // namespace

void Truck::Fields(platform::FieldVisitor& f) {
    m_Life.Fields(f);
    m_Wheels.Fields(f);
    f("m_WeaponSlots", m_WeaponSlots);
    f("m_HitOffset", m_HitOffset);
    f("m_HitZoneSize", m_HitZoneSize);
    f("m_HapticOnHit", m_HapticOnHit);
    m_Status.Fields(f);
    f("m_HealFX", m_HealFX);
    f("m_RoundLoseFX", m_RoundLoseFX);
    f("m_GameLoseFX", m_GameLoseFX);
    m_HitFlash.Fields(f);
    f("m_DropBackScale", m_DropBackScale);
}

void Truck::Validate(platform::ContentErrors& errors) const {
    // typeid on the object itself gives the concrete class, so errors name the subclass and not
    // Truck.
    const std::string where =
        node()->name() + ":" + std::string(platform::ClassRegistry::Get().NameOf(typeid(*this))) + ".";
    // Too few slots is an error, while extra ones are accepted.
    if (static_cast<int>(m_WeaponSlots.size()) < Constants::c_DeckWeaponCount) {
        errors.Add(where + "m_WeaponSlots", "has " + std::to_string(m_WeaponSlots.size()) +
                                                " slots but a deck holds " +
                                                std::to_string(Constants::c_DeckWeaponCount) + " weapons");
    }
    CheckReferences(errors, where, "m_WeaponSlots", m_WeaponSlots);
    CheckReferences(errors, where, "m_Parts", m_Life.GetParts());
    CheckReferences(errors, where, "m_Wheels", m_Wheels.Get());
    CheckReferences(errors, where, "m_FlashRenderers", m_HitFlash.GetRenderers());
    if (m_DropBackScale <= 0.0f || m_DropBackScale > 1.0f) {
        errors.Add(where + "m_DropBackScale", "must be above 0 and at most 1");
    }
    if (m_HitZoneSize.x < 0.0f || m_HitZoneSize.y < 0.0f) {
        errors.Add(where + "m_HitZoneSize", "width and height must not be negative");
    }
}

void Truck::Awake() {
    m_Status.Init(*this);
    m_HitFlash.Init();
    // Taken once as the reference for SetDropBack, which scales from it each time, so repeated
    // calls do not shrink the truck further and further.
    m_BaseScale = node()->localScale();
    if (Match* match = Match::Instance(world())) {
        m_RoundSetupStartedSubscription = match->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundSetupStarted(_RoundIndex); });
        m_RoundFightStartedSubscription = match->onRoundFightStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundFightStarted(_RoundIndex); });
        m_RoundFightCollapseSubscription = match->onRoundFightCollapse.Subscribe(
            [this](int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) {
                OnRoundFightCollapse(_RoundIndex, _IsLastRound, _HasPlayerWon);
            });
    }
}

void Truck::OnRoundSetupStarted(int) {
    m_Status.StopFX();
    EnableLifeBar(false);
    m_Life.ResetParts();
    DestroyEndFX();
    SetDropBack(0.0f);
}

void Truck::SetDropBack(float _K) {
    const float k = std::clamp(_K, 0.0f, 1.0f);
    // Blends from 1 at k = 0 to m_DropBackScale at k = 1. With a scale of 0.8 and k = 0.5 this
    // gives 1 + (0.8 - 1) * 0.5 = 0.9. Depth keeps its base scale.
    const float scale = 1.0f + (m_DropBackScale - 1.0f) * k;
    node()->SetLocalScale({m_BaseScale.x * scale, m_BaseScale.y * scale, m_BaseScale.z});
    // The orders are saved and lowered only while the list is empty. Without that test, a
    // drop-back animated over several calls would subtract c_BehindOrder each time and save orders
    // that were already lowered. A drawable at order 5 goes to -995 once and stays there.
    if (k > 0.0f && m_BehindOrders.empty()) {
        for (platform::Drawable* drawable : node()->GetComponentsInChildren<platform::Drawable>(true)) {
            if (drawable->sortingLayerName() == c_TruckLayer) {
                m_BehindOrders.emplace_back(drawable, drawable->sortingOrder());
                drawable->SetSortingOrder(drawable->sortingOrder() - c_BehindOrder);
            }
        }
    } else if (k == 0.0f) {
        for (const auto& [drawable, order] : m_BehindOrders) {
            // A drawable may have been destroyed since its order was saved, so empty references
            // are passed over.
            if (drawable) {
                drawable->SetSortingOrder(order);
            }
        }
        m_BehindOrders.clear();
    }
}

void Truck::OnRoundFightStarted(int _RoundIndex) {
    m_Life.StartFight(world().random());
    InitLife(_RoundIndex);
    // The bar is enabled before the last refresh, so it is told the new round's life once it is
    // showing.
    EnableLifeBar(true);
    RefreshLife();
}

// Runs on the winner and the loser alike, since each truck subscribes for itself; this keeps a
// burn or stun from reaching into the next fight.
void Truck::OnRoundFightCollapse(int, bool, bool) {
    if (IsBurning()) {
        Unburn();
    }
    if (IsStun()) {
        Unstun();
    }
}

void Truck::SpawnEndFX(bool _IsLastRound) {
    const platform::Prefab* fx = _IsLastRound ? m_GameLoseFX : m_RoundLoseFX;
    if (fx != nullptr) {
        // Kept so that DestroyEndFX can remove it at the next round setup.
        m_EndFXInstance = platform::Instantiate(fx, node()->scene(), node());
    }
}

void Truck::DestroyEndFX() {
    // Empty when no effect was spawned, as for a winner; clearing it afterwards makes a second
    // call harmless.
    if (m_EndFXInstance) {
        platform::Destroy(m_EndFXInstance.get());
        m_EndFXInstance = nullptr;
    }
}

void Truck::InitLife(int) {
    m_Life.SetAlive(true);
}

void Truck::InitLifeFor(bool _IsPlayer, int _RoundIndex) {
    // Named explicitly to bypass the virtual call: PlayerTruck::InitLife calls this method, so a
    // plain InitLife here would recurse without end.
    Truck::InitLife(_RoundIndex);
    const Match* match = Match::Instance(world());
    const float life = match != nullptr ? match->GetTruckLife(_IsPlayer, _RoundIndex) : 0.0f;
    // Full life goes first because current life is capped by it. Both are overrides, so filling
    // the life is not taken for a heal. Without a Match both become 0.
    ApplyStatModifier(Constants::c_StatTotalLife, life, ModifierType::OVERRIDE);
    ApplyStatModifier(Constants::c_StatLife, life, ModifierType::OVERRIDE);
}

void Truck::TakeDamage(float _Damage, DamageKind _Kind) {
    if (!IsFightPlaying(world()) || !IsAlive()) {
        return;
    }
    // Damage is a negative offset, so a hit of 30 applies -30. Going through the stat also
    // refreshes the shown life, and it must come before the parts and death checks below, which
    // read the new life.
    ApplyStatModifier(Constants::c_StatLife, -_Damage, ModifierType::OFFSET);
    m_HitFlash.Play();
    PlaySound(world(), _Kind == DamageKind::Crit   ? SoundEvent::Crit
                       : _Kind == DamageKind::Burn ? SoundEvent::Burn
                                                   : SoundEvent::Hit);
    onDamaged.Raise(_Damage, _Kind);
    m_Life.ThrowOffFightParts();
    // A killing hit gets the hard haptic from Die, whatever m_HapticOnHit says; the light one is
    // only for hits the truck survives.
    if (GetLife() <= 0.0f) {
        Die();
    } else if (m_HapticOnHit) {
        PlayHaptic(world(), &VibrationManager::PlayLightHaptic);
    }
}

void Truck::Die() {
    if (!IsFightPlaying(world()) || !IsAlive()) {
        return;
    }
    // Cleared before onDie is raised, so a handler that damages the truck or calls Die again
    // returns at the check above. InitLife sets it again for the next fight.
    m_Life.SetAlive(false);
    // One line per death in the log: whether fights end by damage or by time-out, and how many parts flew.
    platform::Log::Info(node()->name() + " dies at life " + std::to_string(std::lround(GetLife())) + " of " +
                        std::to_string(std::lround(GetTotalLife())) + ", " +
                        std::to_string(m_Life.GetFightPartIndex()) + " of " +
                        std::to_string(m_Life.GetFightPartCount()) + " parts thrown off");
    PlayHaptic(world(), &VibrationManager::PlayHardHaptic);
    PlaySound(world(), SoundEvent::TruckDestroyed);
    onDie.Raise();
}

void Truck::Collapse(std::function<void()> _Callback) {
    // Also drops a collapse still waiting, so after two quick calls only the second callback runs.
    StopAllSequences();
    StartSequence(CollapseSequence(std::move(_Callback)));
}

// The callback is taken by value so that it lives in the coroutine across the wait; a reference
// could outlast the caller's object.
platform::Sequence Truck::CollapseSequence(std::function<void()> _Callback) {
    co_await platform::Seconds(c_CollapseDuration);
    if (_Callback) {
        _Callback();
    }
}

void Truck::Burn(float _Duration, float _TickDuration, float _TickDamage) {
    // A burn lives within a fight: one brought by the bullet that ended it would outlast the collapse.
    if (!IsFightPlaying(world())) {
        return;
    }
    m_Status.Burn(_Duration, _TickDuration, _TickDamage);
}

void Truck::Unburn() {
    m_Status.Unburn();
}

void Truck::Stun(float _Duration) {
    // As a burn: a stun that arrives after the fight ended would freeze the next one.
    if (!IsFightPlaying(world())) {
        return;
    }
    PlaySound(world(), SoundEvent::Stun);
    // The slots belong to the truck, so they are handed over here and again in Unstun.
    m_Status.Stun(_Duration, m_WeaponSlots);
}

void Truck::Unstun() {
    m_Status.Unstun(m_WeaponSlots);
}

void Truck::Update() {
    const float dt = world().time().delta();
    // Comes before the fight check so that the flash of a killing hit still fades out; otherwise
    // the body would stay tinted. Burn and stun, below the check, stand still outside a fight and
    // after death.
    m_HitFlash.Update(dt);
    if (!IsFightPlaying(world()) || !IsAlive()) {
        return;
    }
    m_Status.Tick(dt, *this);
}

platform::Node* Truck::GetBurnFX() const {
    return m_Status.GetBurnFX();
}

platform::Node* Truck::GetStunFX() const {
    return m_Status.GetStunFX();
}

void Truck::ResetWheels() {
    m_Wheels.Reset();
}

void Truck::SetWheelSpeed(float _Speed) {
    m_Wheels.SetSpeed(_Speed);
}

void Truck::RefreshPower() {
    for (const auto& slot : m_WeaponSlots) {
        if (slot) {
            slot->RefreshPower();
        }
    }
}

platform::Node* Truck::CreateFX(const platform::Prefab* _Template) {
    return CloneAtOrigin(_Template, node());
}

float Truck::GetLife() const {
    return m_Life.GetLife();
}

float Truck::GetTotalLife() const {
    return m_Life.GetTotalLife();
}

float Truck::GetShownLife() const {
    return m_Life.GetShownLife();
}

float Truck::GetLifePercent() const {
    return m_Life.GetLifePercent();
}

platform::Vec3 Truck::GetCenter() const {
    // The offset is added as it stands, neither turned nor scaled with the node, so a truck that
    // has shrunk keeps the same aiming offset.
    return node()->position() + GetLocalCenter();
}

platform::Vec2 Truck::GetRandomHitOffset() {
    platform::Random& random = world().random();
    const float r1 = random.Range(0.0f, m_HitZoneSize.x);
    const float r2 = random.Range(0.0f, m_HitZoneSize.y);
    // Shifts the draw by half the size to centre it. A zone 2 wide and 1 high gives x from -1 to 1
    // and y from -0.5 to 0.5.
    return {r1 - m_HitZoneSize.x * 0.5f, r2 - m_HitZoneSize.y * 0.5f};
}

float Truck::GetStat(std::string_view _Key) const {
    return m_Life.GetStat(_Key);
}

void Truck::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatTotalLife) {
        m_Life.ApplyTotalLife(_Value, _Modifier);
        RefreshLife();
    } else if (_Key == Constants::c_StatLife) {
        // The rise is what life actually gained, not what was asked. At 90 of 100, a heal of 30
        // stops at 100, so onDamaged reports 10.
        const float rise = m_Life.ApplyLife(_Value, _Modifier);
        // Damage gives no rise, and overrides such as the fill at fight start are left out, so
        // neither shows the heal effect.
        if (_Modifier != ModifierType::OVERRIDE && rise > 0.0f) {
            CreateFX(m_HealFX);
            PlaySound(world(), SoundEvent::Heal);
            onDamaged.Raise(rise, DamageKind::Heal);
        }
        RefreshLife();
    } else if (_Key == Constants::c_StatCooldownFactor) {
        // The truck keeps no cooldown of its own; the modifier is passed unchanged to each slot
        // that is set.
        for (const auto& slot : m_WeaponSlots) {
            if (WeaponSlot* weaponSlot = slot.get()) {
                weaponSlot->ApplyStatModifier(_Key, _Value, _Modifier);
            }
        }
    }
}

}  // namespace game
