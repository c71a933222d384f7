#include "combat/Truck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "combat/TruckPart.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/ExtensionMethodsList.h"
#include "core/Match.h"
#include "effects/Rotate.h"
#include "effects/VibrationManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

namespace {

bool IsFightPlaying() {
    const Match* match = Match::Instance();
    return match != nullptr && match->IsFightPlaying();
}

void PlayHaptic(void (VibrationManager::*_Play)()) {
    if (VibrationManager* vibrations = VibrationManager::Instance()) {
        (vibrations->*_Play)();
    }
}

// Clones an effect under the truck at its origin, upright.
platform::Node* CloneAtOrigin(const platform::Prefab* _Template, platform::Node* _Parent) {
    if (_Template == nullptr) {
        return nullptr;
    }
    platform::Node* fx = platform::Instantiate(_Template, _Parent);
    if (fx != nullptr) {
        fx->SetLocalPosition({});
        fx->SetLocalRotation(platform::Quat::Identity());
    }
    return fx;
}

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

// A looping effect's instance that waits, silent, for a burn or a stun.
platform::Node* CloneLoopingFX(const platform::Prefab* _Template, platform::Node* _Parent) {
    platform::Node* fx = CloneAtOrigin(_Template, _Parent);
    SetEmitting(fx, false);
    return fx;
}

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
    f("m_Parts", m_Parts);
    f("m_Wheels", m_Wheels);
    f("m_WeaponSlots", m_WeaponSlots);
    f("m_HitOffset", m_HitOffset);
    f("m_HitZoneSize", m_HitZoneSize);
    f("m_HapticOnHit", m_HapticOnHit);
    f("m_BurnFX", m_BurnFX);
    f("m_StunFX", m_StunFX);
    f("m_HealFX", m_HealFX);
    f("m_RoundLoseFX", m_RoundLoseFX);
    f("m_GameLoseFX", m_GameLoseFX);
    f("m_FlashRenderers", m_FlashRenderers);
    f("m_FlashColor", m_FlashColor);
    f("m_FlashDuration", m_FlashDuration);
}

void Truck::Validate(platform::ContentErrors& errors) const {
    const std::string where =
        node()->name() + ":" + std::string(platform::ClassRegistry::Get().NameOf(typeid(*this))) + ".";
    if (static_cast<int>(m_WeaponSlots.size()) < Constants::c_DeckWeaponCount) {
        errors.Add(where + "m_WeaponSlots", "has " + std::to_string(m_WeaponSlots.size()) +
                                                " slots but a deck holds " +
                                                std::to_string(Constants::c_DeckWeaponCount) + " weapons");
    }
    CheckReferences(errors, where, "m_WeaponSlots", m_WeaponSlots);
    CheckReferences(errors, where, "m_Parts", m_Parts);
    CheckReferences(errors, where, "m_Wheels", m_Wheels);
    CheckReferences(errors, where, "m_FlashRenderers", m_FlashRenderers);
    if (m_HitZoneSize.x < 0.0f || m_HitZoneSize.y < 0.0f) {
        errors.Add(where + "m_HitZoneSize", "width and height must not be negative");
    }
}

void Truck::Awake() {
    m_BurnFXInstance = CloneLoopingFX(m_BurnFX, node());
    m_StunFXInstance = CloneLoopingFX(m_StunFX, node());
    for (const auto& renderer : m_FlashRenderers) {
        m_FlashBaseColors.push_back(renderer ? renderer->color() : platform::Color::White());
    }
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
    SetEmitting(m_StunFXInstance.get(), false);
    SetEmitting(m_BurnFXInstance.get(), false);
    EnableLifeBar(false);
    for (const auto& part : m_Parts) {
        if (part) {
            part->Reset();
        }
    }
    DestroyEndFX();
}

void Truck::OnRoundFightStarted(int _RoundIndex) {
    m_FightParts = m_Parts;
    ExtensionMethodsList::Shuffle(m_FightParts, world().random());
    m_FightPartIndex = 0;
    m_FightPartOffset = m_Parts.empty() ? 0.0f : 1.0f / static_cast<float>(m_Parts.size());
    InitLife(_RoundIndex);
    EnableLifeBar(true);
    RefreshLife();
}

void Truck::OnRoundFightCollapse(int, bool, bool) {
    if (m_IsBurning) {
        Unburn();
    }
    if (m_IsStun) {
        Unstun();
    }
}

void Truck::SpawnEndFX(bool _IsLastRound) {
    const platform::Prefab* fx = _IsLastRound ? m_GameLoseFX : m_RoundLoseFX;
    if (fx != nullptr) {
        m_EndFXInstance = platform::Instantiate(fx, node());
    }
}

void Truck::DestroyEndFX() {
    if (m_EndFXInstance) {
        platform::Destroy(m_EndFXInstance.get());
        m_EndFXInstance = nullptr;
    }
}

void Truck::InitLife(int) {
    m_IsAlive = true;
}

void Truck::InitLifeFor(bool _IsPlayer, int _RoundIndex) {
    Truck::InitLife(_RoundIndex);
    const Match* match = Match::Instance(world());
    const float life = match != nullptr ? match->GetTruckLife(_IsPlayer, _RoundIndex) : 0.0f;
    ApplyStatModifier(Constants::c_StatTotalLife, life, ModifierType::OVERRIDE);
    ApplyStatModifier(Constants::c_StatLife, life, ModifierType::OVERRIDE);
}

void Truck::TakeDamage(float _Damage) {
    if (!IsFightPlaying() || !m_IsAlive) {
        return;
    }
    ApplyStatModifier(Constants::c_StatLife, -_Damage, ModifierType::OFFSET);
    PlayHitFlash();
    ThrowOffFightParts();
    if (GetLife() <= 0.0f) {
        Die();
    } else if (m_HapticOnHit) {
        PlayHaptic(&VibrationManager::PlayLightHaptic);
    }
}

void Truck::ThrowOffFightParts() {
    if (m_FightParts.empty() || m_FightPartOffset <= 0.0f) {
        return;
    }
    const float lost = (1.0f - GetLifePercent()) / m_FightPartOffset;
    const int count = static_cast<int>(m_FightParts.size());
    // A NaN (no full life) throws nothing.
    const int n = std::isfinite(lost) ? std::clamp(static_cast<int>(std::floor(lost)), 0, count) : 0;
    for (int i = m_FightPartIndex; i < n; ++i) {
        if (TruckPart* part = m_FightParts[static_cast<size_t>(i)].get()) {
            part->Play();
        }
    }
    m_FightPartIndex = n;
}

void Truck::PlayHitFlash() {
    if (m_FlashRenderers.empty() || m_FlashDuration <= 0.0f) {
        return;
    }
    m_FlashRemTime = m_FlashDuration;
    for (const auto& renderer : m_FlashRenderers) {
        if (renderer) {
            renderer->SetColor(m_FlashColor);
        }
    }
}

void Truck::UpdateHitFlash(float _Delta) {
    if (m_FlashRemTime <= 0.0f) {
        return;
    }
    m_FlashRemTime -= _Delta;
    if (m_FlashRemTime > 0.0f) {
        return;
    }
    for (size_t i = 0; i < m_FlashRenderers.size(); ++i) {
        if (platform::SpriteRenderer* renderer = m_FlashRenderers[i].get()) {
            renderer->SetColor(m_FlashBaseColors[i]);
        }
    }
}

void Truck::Die() {
    if (!IsFightPlaying() || !m_IsAlive) {
        return;
    }
    m_IsAlive = false;
    // One line per death in the log: whether fights end by damage or by time-out, and how many parts flew.
    platform::Log::Info(node()->name() + " dies at life " + std::to_string(std::lround(GetLife())) + " of " +
                        std::to_string(std::lround(GetTotalLife())) + ", " +
                        std::to_string(m_FightPartIndex) + " of " + std::to_string(m_FightParts.size()) +
                        " parts thrown off");
    PlayHaptic(&VibrationManager::PlayHardHaptic);
    onDie.Raise();
}

void Truck::Collapse(std::function<void()> _Callback) {
    StopAllSequences();
    StartSequence(CollapseSequence(std::move(_Callback)));
}

platform::Sequence Truck::CollapseSequence(std::function<void()> _Callback) {
    co_await platform::Seconds(c_CollapseDuration);
    if (_Callback) {
        _Callback();
    }
}

void Truck::Burn(float _Duration, float _TickDuration, float _TickDamage) {
    // A burn lives within a fight: one brought by the bullet that ended it would outlast the collapse.
    if (!IsFightPlaying()) {
        return;
    }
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
    m_BurnTickRemTime = std::min(m_BurnTickRemTime, _TickDuration);
    m_BurnTickDuration = std::min(m_BurnTickDuration, _TickDuration);
    m_BurnTickDamage = std::max(_TickDamage, m_BurnTickDamage);
}

void Truck::Unburn() {
    m_IsBurning = false;
    SetEmitting(m_BurnFXInstance.get(), false);
}

void Truck::Stun(float _Duration) {
    // As a burn: a stun that arrives after the fight ended would freeze the next one.
    if (!IsFightPlaying()) {
        return;
    }
    if (m_IsStun) {
        m_StunRemTime = std::max(_Duration, m_StunRemTime);
        return;
    }
    m_IsStun = true;
    for (const auto& slot : m_WeaponSlots) {
        if (slot) {
            slot->Stun();
        }
    }
    m_StunRemTime = _Duration;
    SetEmitting(m_StunFXInstance.get(), true);
}

void Truck::Unstun() {
    m_IsStun = false;
    for (const auto& slot : m_WeaponSlots) {
        if (slot) {
            slot->Unstun();
        }
    }
    SetEmitting(m_StunFXInstance.get(), false);
}

void Truck::Update() {
    const float dt = world().time().delta();
    UpdateHitFlash(dt);
    if (!IsFightPlaying() || !m_IsAlive) {
        return;
    }
    if (m_IsBurning) {
        m_BurnRemTime -= dt;
        m_BurnTickRemTime -= dt;
        if (m_BurnTickRemTime <= 0.0f) {
            m_BurnTickRemTime = m_BurnTickDuration;
            TakeDamage(m_BurnTickDamage);
        }
        // The tick may have killed the truck: its collapse has ended the burn already.
        if (m_IsBurning && m_BurnRemTime <= 0.0f) {
            Unburn();
        }
    }
    if (m_IsStun && m_IsAlive) {
        m_StunRemTime -= dt;
        if (m_StunRemTime <= 0.0f) {
            Unstun();
        }
    }
}

platform::Node* Truck::GetBurnFX() const {
    return m_BurnFXInstance.get();
}

platform::Node* Truck::GetStunFX() const {
    return m_StunFXInstance.get();
}

void Truck::ResetWheels() {
    for (const auto& wheel : m_Wheels) {
        if (wheel) {
            wheel->GetTransform()->SetLocalRotation(platform::Quat::Identity());
        }
    }
}

void Truck::SetWheelSpeed(float _Speed) {
    for (const auto& wheel : m_Wheels) {
        if (wheel) {
            wheel->SetSpeed(_Speed);
        }
    }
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
    return GameSystem::GetStat(m_Stats, Constants::c_StatLife);
}

float Truck::GetTotalLife() const {
    return GameSystem::GetStat(m_Stats, Constants::c_StatTotalLife);
}

float Truck::GetShownLife() const {
    return std::clamp(GetLife(), 0.0f, std::max(GetTotalLife(), 0.0f));
}

float Truck::GetLifePercent() const {
    return GetLife() / GetTotalLife();
}

platform::Vec3 Truck::GetCenter() const {
    return node()->position() + GetLocalCenter();
}

platform::Vec2 Truck::GetRandomHitOffset() {
    platform::Random& random = world().random();
    const float r1 = random.Range(0.0f, m_HitZoneSize.x);
    const float r2 = random.Range(0.0f, m_HitZoneSize.y);
    return {r1 - m_HitZoneSize.x * 0.5f, r2 - m_HitZoneSize.y * 0.5f};
}

float Truck::GetStat(std::string_view _Key) const {
    return GameSystem::GetStat(m_Stats, _Key);
}

void Truck::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatTotalLife) {
        const float oldTotal = GetTotalLife();
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        const float newTotal = GetTotalLife();
        if (newTotal != oldTotal) {
            GameSystem::ApplyStatModifier(m_Stats, Constants::c_StatLife, newTotal - oldTotal,
                                          ModifierType::OFFSET, true, 0.0f, newTotal);
        }
        RefreshLife();
    } else if (_Key == Constants::c_StatLife) {
        const float oldLife = GetLife();
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier, true,
                                      std::numeric_limits<float>::lowest(), GetTotalLife());
        if (_Modifier != ModifierType::OVERRIDE && GetLife() - oldLife > 0.0f) {
            CreateFX(m_HealFX);
        }
        RefreshLife();
    } else if (_Key == Constants::c_StatCooldownFactor) {
        for (const auto& slot : m_WeaponSlots) {
            if (WeaponSlot* weaponSlot = slot.get()) {
                weaponSlot->ApplyStatModifier(_Key, _Value, _Modifier);
            }
        }
    }
}

}  // namespace game
