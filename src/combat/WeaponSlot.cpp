/*
 * Runs one weapon mount through a match: a power label during round setup, then a loop of
 * reloading and firing during the fight. The fight start raises m_IsLoading and starts
 * LoadSequence, which fills the bar, fires the opening shot and sends the follow-up shots along
 * the grid chain or in bursts. The collapse only lowers the flag; running sequences test it when
 * they resume and end themselves. GetBulletCount walks the same chain from m_EntryCoords without
 * firing, so it and PlayNodeHit have to follow the chain in the same way.
 */
#include "combat/WeaponSlot.h"

#include <algorithm>
#include <cmath>

#include "combat/PathSender.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "core/Match.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPLink.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Rounding.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "progression/WeaponData.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponSlot);

namespace {

// The frame the chain's shot lines live in: the player's truck, which carries the grid.
platform::Node* GridParentTr(platform::World& _World) {
    const GridManager* gridManager = GridManager::Instance(_World);
    return gridManager != nullptr ? gridManager->GetGridParentTr() : nullptr;
}

// A hit's start point is worked out one c_ShotDelay before the next line is drawn, so it is kept
// in the frame's local space; a world position would be left behind when the truck moves. Without
// a frame the world position passes through unchanged.
platform::Vec3 InFrame(const platform::Node* _Frame, platform::Vec3 _WorldPos) {
    return _Frame != nullptr ? _Frame->InverseTransformPoint(_WorldPos) : _WorldPos;
}

void Show(const platform::Ref<platform::Node>& _Node, bool _Show) {
    if (platform::Node* n = _Node.get()) {
        n->SetActive(_Show);
    }
}

}  // namespace

void WeaponSlot::Fields(platform::FieldVisitor& f) {
    f("m_FillBar", m_FillBar);
    f("m_FillImage", m_FillImage);
    f("m_EntryCoords", m_EntryCoords);
    f("m_ConnectorContainer", m_ConnectorContainer);
    f("m_PowerContainer", m_PowerContainer);
    f("m_LevelText", m_LevelText);
    f("m_PowerText", m_PowerText);
    f("m_TreadmillSender", m_TreadmillSender);
    f("m_IsPlayer", m_IsPlayer);
}

PathSender* WeaponSlot::GetTreadmillSender() const {
    return m_TreadmillSender.get();
}

// Loading starts only from the fight-start handler, so without a Match the slot never fires by
// itself. The connector is created hidden, since RefreshLink decides later whether the entry cell
// is free.
void WeaponSlot::Awake() {
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { OnGameStarted(); });
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { OnRoundSetupStarted(); });
        m_RoundFightStartedSubscription =
            match->onRoundFightStarted.Subscribe([this](int) { OnRoundFightStarted(); });
        m_RoundFightCollapseSubscription =
            match->onRoundFightCollapse.Subscribe([this](int, bool, bool) { OnRoundFightCollapse(); });
    }
    const GridManager* gridManager = GridManager::Instance(world());
    platform::Node* container = m_ConnectorContainer ? m_ConnectorContainer.get() : node();
    if (gridManager != nullptr && gridManager->GetBlockConnectorPrefab() != nullptr) {
        if (platform::Node* connector =
                platform::Instantiate(gridManager->GetBlockConnectorPrefab(), node()->scene(), container)) {
            connector->SetLocalPosition({});
            connector->SetLocalRotation(platform::Quat::Identity());
            connector->SetActive(false);
            m_Connector = connector->GetComponent<GridGPBlockConnector>();
        }
    }
}

// Until the grid is taken here, RefreshLink finds no free cell and a player's slot counts only its
// opening shot.
void WeaponSlot::OnGameStarted() {
    if (const GridManager* gridManager = GridManager::Instance(world())) {
        m_Grid = gridManager->GetPlayerGrid();
    }
    Show(m_PowerContainer, false);
}

void WeaponSlot::OnRoundSetupStarted() {
    Show(m_FillBar, false);
    RefreshPower();
}

// A slot that is empty at this moment sits out the whole fight, as nothing else starts the loop.
void WeaponSlot::OnRoundFightStarted() {
    if (!IsBusy()) {
        return;
    }
    Show(m_FillBar, true);
    SetFillAmount(0.0f);
    Show(m_PowerContainer, false);
    // Every fight starts at normal speed; extra time lowers the factor later.
    ApplyStatModifier(Constants::c_StatCooldownFactor, 1.0f, ModifierType::OVERRIDE);
    // Raised before the sequence starts, because LoadSequence ends at once when it finds the flag
    // down. The factor set above has to come first too: m_CooldownFactor starts at 0 and is a
    // divisor in the loop.
    m_IsLoading = true;
    StartSequence(LoadSequence());
}

void WeaponSlot::OnRoundFightCollapse() {
    if (!IsBusy()) {
        return;
    }
    // The load loop checks this flag before it writes the bar, so the bar stays empty after the
    // reset below.
    m_IsLoading = false;
    SetFillAmount(0.0f);
}

void WeaponSlot::AttachWeapon(Weapon* _Weapon) {
    m_Weapon = _Weapon;
    if (_Weapon == nullptr) {
        return;
    }
    platform::Node* weaponNode = _Weapon->node();
    weaponNode->SetParent(node(), true);
    weaponNode->SetLocalScale(platform::Vec3::One());
    weaponNode->SetPosition(node()->position());
    if (platform::TextRenderer* text = m_LevelText.get()) {
        const WeaponData* data = _Weapon->GetData();
        // Levels count from 0 and are shown from 1, so level 0 reads "Lvl 1", as does a weapon
        // with no data. The player's level comes from the weapon data, the opponent's from the
        // weapon itself.
        const int level = data == nullptr ? 0 : (m_IsPlayer ? data->GetLevel(world()) : _Weapon->GetLevel());
        text->SetText("Lvl " + std::to_string(level + 1));
    }
}

bool WeaponSlot::IsBusy() const {
    return static_cast<bool>(m_Weapon);
}

Weapon* WeaponSlot::GetWeapon() const {
    return m_Weapon.get();
}

void WeaponSlot::DetachWeapon() {
    if (Weapon* weapon = m_Weapon.get()) {
        weapon->node()->SetParent(nullptr, true);
    }
    m_Weapon = nullptr;
}

void WeaponSlot::RefreshPower() {
    if (!IsBusy()) {
        Show(m_PowerContainer, false);
        return;
    }
    Show(m_PowerContainer, true);
    if (platform::TextRenderer* text = m_PowerText.get()) {
        text->SetText(std::to_string(platform::RoundHalfEven(GetBulletCount())));
    }
}

float WeaponSlot::GetBulletCount() const {
    if (!m_IsPlayer) {
        return static_cast<float>(m_EnemyBlockCount) + 1.0f;
    }
    float count = 1.0f;  // the opening shot
    if (const GridGP* grid = m_Grid.get()) {
        EvaluateNode(grid->GetNodeFromCoords(m_EntryCoords), count);
    }
    return count;
}

// Walks the chain depth first, handing one running count to each piece before the pieces it feeds.
// A node without a piece ends its branch, just as in PlayNodeHit.
void WeaponSlot::EvaluateNode(const GridObjectNode& _Node, float& _BulletCount) const {
    GridGPObject* piece = _Node.m_Object.get();
    if (piece == nullptr) {
        return;
    }
    piece->Evaluate(m_Weapon.get(), _BulletCount);
    for (const GridObjectNode& next : _Node.m_NextNodes) {
        EvaluateNode(next, _BulletCount);
    }
}

void WeaponSlot::RefreshLink() {
    m_CanBeLinked = false;
    if (const GridGP* grid = m_Grid.get()) {
        if (const GridGPSlot* cell = grid->GetSlot(m_EntryCoords)) {
            m_CanBeLinked = !cell->IsBusy();
        }
    }
    if (GridGPBlockConnector* connector = m_Connector.get()) {
        connector->node()->SetActive(m_CanBeLinked);
    }
}

// Relies on the flag from the last RefreshLink, for switching off as well as on, so a pulse has to
// be switched off before a refresh finds the cell taken.
void WeaponSlot::EnableSelector(bool _Enable) {
    if (!m_CanBeLinked) {
        return;
    }
    if (GridGPBlockConnector* connector = m_Connector.get()) {
        connector->EnablePulse(_Enable);
    }
    if (const GridGP* grid = m_Grid.get()) {
        if (GridGPSlot* cell = grid->GetSlot(m_EntryCoords)) {
            cell->EnableSelector(_Enable);
        }
    }
}

// The flag goes on to the weapon as its leave to add a special effect. Sound, haptic and animation
// are kept for the opening shot, so a burst of 8 does not play them 8 times in one frame.
void WeaponSlot::Fire(bool _IsComboStart) {
    Weapon* weapon = m_Weapon.get();
    if (weapon == nullptr) {
        return;
    }
    if (_IsComboStart) {
        if (SoundManager* sounds = SoundManager::Instance(world())) {
            sounds->PlayShot(weapon->GetData() != nullptr ? weapon->GetData()->m_ShotSound : nullptr);
        }
        if (m_IsPlayer) {
            if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
                vibrations->PlayLightHaptic();
            }
        }
        weapon->PlayFireAnim();
    }
    weapon->Fire(_IsComboStart);
}

void WeaponSlot::FireXTimes(int _Count, int& _RemainingCount) {
    for (int i = 0; i < _Count; ++i) {
        Fire(false);
    }
    _RemainingCount -= _Count;
}

float WeaponSlot::GetFillAmount() const {
    const platform::SpriteRenderer* fill = m_FillImage.get();
    return fill != nullptr ? fill->fillAmount() : 0.0f;
}

void WeaponSlot::SetFillAmount(float _Amount) {
    if (platform::SpriteRenderer* fill = m_FillImage.get()) {
        fill->SetFillAmount(_Amount);
    }
}

// Each pass of the outer loop is one firing cycle, and t starts again from 0, so any overshoot
// past 1 is dropped. On the player's truck the entry piece is hit 0.1 s after the opening shot and
// the bar refills from 0.2 s, or from 0.1 s when the entry cell holds no piece.
platform::Sequence WeaponSlot::LoadSequence() {
    const platform::Ref<platform::Node> frame = GridParentTr(world());
    if (!m_IsLoading) {
        co_return;
    }
    while (true) {
        float t = 0.0f;
        do {
            if (!m_IsLoading) {
                co_return;  // the bar stays as the collapse left it
            }
            const Weapon* weapon = m_Weapon.get();
            // A stunned or empty slot adds nothing but keeps looping, so the fill carries on from
            // where it stopped. A cooldown of 2 s with a factor of 0.5 fills the bar in 1 s.
            if (!m_IsStun && weapon != nullptr) {
                t += world().time().delta() / (weapon->GetCooldown() * GetCooldownFactor());
                SetFillAmount(t);
            }
            co_await platform::NextFrame();
        } while (t < 1.0f);
        // The collapse may have come during the last frame's wait, after the check inside the
        // loop.
        if (!m_IsLoading) {
            co_return;
        }
        Fire(true);
        if (m_IsPlayer) {
            // The chain as it stands at the opening shot.
            const GridGP* grid = m_Grid.get();
            auto root = std::make_shared<const GridObjectNode>(
                grid != nullptr ? grid->GetNodeFromCoords(m_EntryCoords) : GridObjectNode{});
            // No check follows this wait because PlayNodeHit tests m_IsLoading before it does
            // anything.
            co_await platform::Seconds(c_ShotDelay);
            const GridGPBlockConnector* connector = m_Connector.get();
            const platform::Vec3 from = InFrame(
                frame.get(), connector != nullptr ? connector->node()->position() : node()->position());
            // The bar refills once the entry piece is hit; deeper hits keep travelling meanwhile.
            co_await PlayNodeHit(from, root, root.get(), 1, 0);
        } else {
            // A copy, so a change to m_EnemyBlockCount takes effect from the next cycle.
            int remaining = m_EnemyBlockCount;
            while (remaining > 0) {
                co_await platform::Seconds(c_ShotDelay);
                if (!m_IsLoading) {
                    co_return;
                }
                // The largest burst that fits: 13 blocks go as 8, 4 and 1, at 0.1, 0.2 and 0.3 s
                // after the opening shot, and 20 go as 8, 8 and 4.
                const int burst = remaining >= 8 ? 8 : remaining >= 4 ? 4 : remaining >= 2 ? 2 : 1;
                FireXTimes(burst, remaining);
            }
        }
        if (!m_IsLoading) {
            co_return;
        }
    }
}

// _BulletCount is handed on unchanged from piece to piece. The pitch factor is 1 at depth 0, 2 at
// depth 12, and stays at 2 beyond that.
platform::Sequence WeaponSlot::PlayNodeHit(platform::Vec3 _FromPos,
                                           std::shared_ptr<const GridObjectNode> _Root,
                                           const GridObjectNode* _Node, int _BulletCount, int _Depth) {
    GridGPObject* piece = _Node->m_Object.get();
    if (!m_IsLoading || piece == nullptr) {
        co_return;
    }
    platform::Node* frame = GridParentTr(world());
    piece->Hit(m_Weapon.get(), _BulletCount);
    piece->Blink();
    piece->Scale(1.25f);
    // each link of the chain a semitone higher, held within an octave
    PlaySound(world(), SoundEvent::Chain, std::pow(2.0f, static_cast<float>(std::min(_Depth, 12)) / 12.0f));
    const platform::Node* center = piece->GetCenterTr();
    const platform::Vec3 to =
        InFrame(frame, center != nullptr ? center->position() : piece->node()->position());
    const GridManager* gridManager = GridManager::Instance(world());
    if (gridManager != nullptr && gridManager->GetGridLinkPrefab() != nullptr) {
        if (platform::Node* line =
                platform::Instantiate(gridManager->GetGridLinkPrefab(), node()->scene(), frame)) {
            if (auto* link = line->GetComponent<GridGPLink>()) {
                link->Init(platform::Color::White(), _FromPos, to);
                link->Play();
            }
        }
    }
    co_await platform::Seconds(c_ShotDelay);
    if (!m_IsLoading) {
        co_return;
    }
    for (const GridObjectNode& next : _Node->m_NextNodes) {
        // Started rather than awaited, so sibling branches run side by side and this call can end,
        // which is what lets LoadSequence refill the bar. Since next lies inside the tree, each
        // branch takes its own share of _Root to keep the pointer valid.
        StartSequence(PlayNodeHit(to, _Root, &next, _BulletCount, _Depth + 1));
    }
}

float WeaponSlot::GetStat(std::string_view _Key) const {
    return GameSystem::GetStat(m_Stats, _Key);
}

void WeaponSlot::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatCooldownFactor) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        // Read back from the map, since the modifier type decides how the new value combines with
        // the old.
        m_CooldownFactor = GameSystem::GetStat(m_Stats, Constants::c_StatCooldownFactor);
    }
}

}  // namespace game
