/*
 * Builds the opponent of a match from three balancing levels, then moves those levels by the
 * result. Awake only subscribes; the work runs from events. When the player's deck has loaded, the
 * opponent's deck and its weapon levels are computed; game start picks the unit table by deck
 * size; each round setup buys blocks and spends them as units on the truck's slots. That order
 * matters: the table choice and the mounting both read the deck set earlier, and a round setup
 * without a chosen table drops its blocks.
 */
#include "ai/AIManager.h"

#include <algorithm>
#include <sstream>

#include "combat/EnemyTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"

namespace game {

RR_REGISTER_COMPONENT(AIManager);

namespace {

// Stream formatting keeps the log short: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string FloatText(float _Value) {
    std::ostringstream out;
    out << _Value;
    return out.str();
}

// Every interpolation here goes through this clamp, so a level outside 0..1 cannot push a result
// past its ends: 1.3 counts as 1. Validate only checks that a level range is not reversed, not
// that it lies within 0..1.
float Factor(platform::World& _World, const BalancingLevel& _Level) {
    return std::clamp(_Level.GetLevel(_World), 0.0f, 1.0f);
}

}  // namespace

// Validate reports its errors under these same names, so rename a field in both places.
void AIManager::Fields(platform::FieldVisitor& f) {
    f("m_EnemyLevel", m_EnemyLevel);
    f("m_ShardableLevel", m_ShardableLevel);
    f("m_BehaviourLevel", m_BehaviourLevel);
    f("m_WinStreakGracePeriod", m_WinStreakGracePeriod);
    f("m_UnitUsePercentRange", m_UnitUsePercentRange);
    f("m_OneWeaponBlockUnitUse", m_OneWeaponBlockUnitUse);
    f("m_TwoWeaponBlockUnitUse", m_TwoWeaponBlockUnitUse);
    f("m_ThreeWeaponBlockUnitUse", m_ThreeWeaponBlockUnitUse);
}

// Collects every problem instead of stopping at the first, so one pass reports them all.
void AIManager::Validate(platform::ContentErrors& errors) const {
    const std::pair<const char*, const BalancingLevel*> levels[] = {{"m_EnemyLevel", &m_EnemyLevel},
                                                                    {"m_ShardableLevel", &m_ShardableLevel},
                                                                    {"m_BehaviourLevel", &m_BehaviourLevel}};
    for (const auto& [field, level] : levels) {
        if (level->m_SaveKey.empty()) {
            errors.Add(std::string(field) + ".m_SaveKey", "must not be empty");
        }
        if (level->m_LevelRange.x > level->m_LevelRange.y) {
            errors.Add(std::string(field) + ".m_LevelRange", "x (lowest) must not be above y (highest)");
        }
    }
    // Only the bounds are checked, not the order: with x above y the share of blocks used falls as
    // the behaviour level rises.
    const platform::Vec2 use = m_UnitUsePercentRange;
    if (use.x < 0.0f || use.x > 1.0f || use.y < 0.0f || use.y > 1.0f) {
        errors.Add("m_UnitUsePercentRange", "both shares of blocks used must lie within 0..1");
    }
    const std::pair<const char*, const std::vector<platform::Vec2Int>*> tables[] = {
        {"m_OneWeaponBlockUnitUse", &m_OneWeaponBlockUnitUse},
        {"m_TwoWeaponBlockUnitUse", &m_TwoWeaponBlockUnitUse},
        {"m_ThreeWeaponBlockUnitUse", &m_ThreeWeaponBlockUnitUse}};
    for (const auto& [field, table] : tables) {
        if (table->empty()) {
            errors.Add(field, "needs at least one round (units per block at behaviour level 0 and 1)");
        }
        for (size_t i = 0; i < table->size(); ++i) {
            if ((*table)[i].x < 0 || (*table)[i].y < 0) {
                errors.Add(std::string(field) + "[" + std::to_string(i) + "]",
                           "units per block must not be negative");
            }
        }
    }
}

void AIManager::Awake() {
    // Fixed here for the whole match, so a win counted before OnGameFinished runs cannot end the
    // grace period early. With a grace period of 3, win counts 0, 1 and 2 are inside it and 3 is
    // not. Without a save manager there is no grace.
    const SaveManager* save = SaveManager::Instance(world());
    // The win count before the coming match is played.
    m_IsWinStreakGracePeriod = save != nullptr && save->GetWinCount() < m_WinStreakGracePeriod;
    // These are the raw levels, before the clamp in Factor, so the log can show values beyond
    // 0..1.
    platform::Log::Info("Load AI with : Enemy level = " + FloatText(m_EnemyLevel.GetLevel(world())) +
                        " | Shardable level " + FloatText(m_ShardableLevel.GetLevel(world())) +
                        " | Behaviour level " + FloatText(m_BehaviourLevel.GetLevel(world())));
    // Looked up once: if there is no Match at this point, none of its three events is subscribed
    // later.
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { OnGameStarted(); });
        m_RoundSetupStartedSubscription = match->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundSetupStarted(_RoundIndex); });
        m_GameFinishedSubscription =
            match->onGameFinished.Subscribe([this](bool _HasPlayerWon) { OnGameFinished(_HasPlayerWon); });
    }
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        // The opponent's deck follows the player's, read first.
        m_PlayerDeckLoadedSubscription = weapons->onPlayerDeckLoaded.Subscribe([this] {
            // The manager is looked up again when the event fires, so no pointer from Awake is
            // kept in the lambda.
            if (WeaponManager* manager = WeaponManager::Instance(world())) {
                manager->SetEnemyDeck(ComputeEnemyDeck());
            }
        });
    }
}

int AIManager::GetEnemyLevel(int _PlayerLevel) const {
    const float maxDiff = static_cast<float>(Constants::c_EnemyLevelMaxDiff);
    // Maps the factor 0..1 onto -maxDiff..+maxDiff, with 0.5 meaning the player's own level. With
    // a maxDiff of 2, a factor of 0.75 gives -2 + 3 = +1. Halves go to the even number: 0.625
    // gives 0.5, which rounds to 0.
    const int offset = platform::RoundHalfEven(-maxDiff + Factor(world(), m_EnemyLevel) * 2.0f * maxDiff);
    return std::max(0, _PlayerLevel + offset);
}

std::vector<WeaponData*> AIManager::ComputeEnemyDeck() {
    const WeaponManager* weapons = WeaponManager::Instance(world());
    const Match* match = Match::Instance(world());
    if (weapons == nullptr) {
        return {};
    }
    // Without a match the level counts as 0, which leaves the starting weapons and those with an
    // unlock level of 0 or less.
    const int enemyLevel = match != nullptr ? match->GetEnemyLevel() : 0;
    std::vector<WeaponData*> candidates;
    for (WeaponData* weapon : weapons->GetRawWeapons()) {
        if (weapon->m_UnlockAtStart || weapon->m_UnlockLevel <= enemyLevel) {
            candidates.push_back(weapon);
        }
    }
    platform::Random& random = world().random();
    std::vector<WeaponData*> deck;
    // Each pick is erased from the candidates, which keeps the deck free of repeats. Too few
    // candidates make a shorter deck, possibly an empty one.
    while (deck.size() < static_cast<size_t>(Constants::c_DeckWeaponCount) && !candidates.empty()) {
        const int index = random.Range(0, static_cast<int>(candidates.size()));
        deck.push_back(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }

    // The levels to hand out follow the player's deck, shifted by the balancing.
    int playerLevels = 0;
    for (const WeaponData* weapon : weapons->GetPlayerDeck()) {
        playerLevels += weapon->GetLevel(world());
    }
    const int n = static_cast<int>(deck.size());
    const float shardable = Factor(world(), m_ShardableLevel);
    // Runs from -2 to +2 levels per weapon: for three weapons, factor 0 gives -6, 0.5 gives 0 and
    // 1 gives +6.
    const int offset =
        platform::RoundHalfEven(shardable * 4.0f * static_cast<float>(n) - 2.0f * static_cast<float>(n));
    // Levels from an earlier deck must go first, since the raises below add to whatever is stored.
    m_EnemyWeaponLevels.clear();
    for (const WeaponData* weapon : deck) {
        SetEnemyWeaponLevel(*weapon, 0);
    }
    // Whole rounds of +1 on every weapon while more than the threshold remains, the rest one at a time to
    // random weapons. A raise on a weapon at its top is lost and still uses up the budget.
    const int total = playerLevels + offset;
    const int threshold =
        static_cast<int>(static_cast<float>(std::max(0, total)) * Constants::c_EnemyShardableLevelMinPercent);
    // For three weapons, a total of 10 and a threshold of 4, two whole rounds bring 10 to 7 and
    // then 4, and the last four raises are random. A total of 0 or less leaves every weapon at its
    // base level. The test on n keeps an empty deck out, as it would be indexed or would subtract
    // 0 forever.
    for (int remaining = total; remaining >= 1 && n > 0;) {
        // The second test stops a whole round from overspending, such as 2 levels left for three
        // weapons.
        if (remaining <= threshold || remaining < n) {
            const WeaponData* weapon = deck[static_cast<size_t>(random.Range(0, n))];
            SetEnemyWeaponLevel(*weapon, GetEnemyWeaponLevel(*weapon) + 1);
            remaining -= 1;
        } else {
            for (const WeaponData* weapon : deck) {
                SetEnemyWeaponLevel(*weapon, GetEnemyWeaponLevel(*weapon) + 1);
            }
            remaining -= n;
        }
    }
    return deck;
}

int AIManager::GetEnemyWeaponLevel(const WeaponData& _Weapon) const {
    // A find, not operator[], so that asking about an unknown weapon adds no entry.
    const auto it = m_EnemyWeaponLevels.find(&_Weapon);
    return it != m_EnemyWeaponLevels.end() ? it->second : 0;
}

void AIManager::SetEnemyWeaponLevel(const WeaponData& _Weapon, int _Level) {
    m_EnemyWeaponLevels[&_Weapon] = _Weapon.ClampLevel(_Level);
}

void AIManager::OnGameStarted() {
    const WeaponManager* weapons = WeaponManager::Instance(world());
    const size_t n = weapons != nullptr ? weapons->GetEnemyDeck().size() : 0;
    // Any size other than 1 or 2, an empty deck included, takes the three-weapon table.
    m_BlockUnitUse = n == 1   ? m_OneWeaponBlockUnitUse
                     : n == 2 ? m_TwoWeaponBlockUnitUse
                              : m_ThreeWeaponBlockUnitUse;
}

void AIManager::OnRoundSetupStarted(int _RoundIndex) {
    if (_RoundIndex == 0) {
        // Mounting comes before the units are handed out below: with no armed slot, the first
        // round's blocks would be dropped.
        CreateWeapons();
        m_ILCAmount = Constants::c_ILCBaseAmount;
    } else {
        // Adds to the coins left from the round before, while round 0 starts from a fixed amount.
        m_ILCAmount += Constants::c_ILCRoundAmount;
    }
    int count = SimulateBuy();
    platform::Log::Info("Pre Block Unit Count : " + std::to_string(count));
    // With a range of 0.4 to 0.8 and a factor of 0.5 the share is 0.6, so 10 bought blocks become
    // 6.
    const float share =
        m_UnitUsePercentRange.x + (m_UnitUsePercentRange.y - m_UnitUsePercentRange.x) * GetBehaviourFactor();
    count = platform::RoundHalfEven(share * static_cast<float>(count));
    platform::Log::Info("Post Block Unit Count : " + std::to_string(count));
    m_BlockUnitCount += count;
    // Each call either takes one block off or sets the count to 0, so the loop ends and nothing
    // carries over to the next round.
    while (m_BlockUnitCount > 0) {
        UseGridObjectUnit(_RoundIndex);
    }
}

int AIManager::SimulateBuy() {
    int count = 0;
    // Strictly above the price, so coins equal to it stay: 30 coins at a price of 10 buy two
    // blocks and leave 10. The price must be positive for the loop to end.
    while (m_ILCAmount > Constants::c_ILCBlockPrice) {
        m_ILCAmount -= Constants::c_ILCBlockPrice;
        count += 1;
    }
    return count;
}

void AIManager::UseGridObjectUnit(int _RoundIndex) {
    if (m_BlockUnitUse.empty()) {
        // Content keeps every table filled; without one the blocks are dropped rather than looped on.
        m_BlockUnitCount = 0;
        return;
    }
    const int last = static_cast<int>(m_BlockUnitUse.size()) - 1;
    // Rounds beyond the table reuse its last entry: with three entries, round index 5 reads entry
    // 2.
    const platform::Vec2Int v = m_BlockUnitUse[static_cast<size_t>(std::clamp(_RoundIndex, 0, last))];
    // An entry of (1, 4) at factor 0.5 gives 2.5, rounded to the even 2. A result of 0 still uses
    // up the block.
    const int units = platform::RoundHalfEven(static_cast<float>(v.x) +
                                              static_cast<float>(v.y - v.x) * GetBehaviourFactor());
    for (int i = 0; i < units; ++i) {
        if (!AddGridObjectUnit()) {
            // No armed slot to take the units: nothing to spend the blocks on.
            m_BlockUnitCount = 0;
            return;
        }
    }
    m_BlockUnitCount -= 1;
}

bool AIManager::AddGridObjectUnit() {
    const Match* match = Match::Instance(world());
    const EnemyTruck* truck = match != nullptr ? match->GetEnemyTruck() : nullptr;
    if (truck == nullptr) {
        return false;
    }
    std::vector<WeaponSlot*> armed;
    for (const platform::Ref<WeaponSlot>& slot : truck->GetWeaponSlots()) {
        if (slot && slot->IsBusy()) {
            armed.push_back(slot.get());
        }
    }
    if (armed.empty()) {
        return false;
    }
    // Drawn afresh for each unit, so the units of one block may land on different slots or pile up
    // on one.
    WeaponSlot* slot = armed[static_cast<size_t>(world().random().Range(0, static_cast<int>(armed.size())))];
    slot->SetEnemyBlockCount(slot->GetEnemyBlockCount() + 1);
    slot->RefreshPower();
    return true;
}

float AIManager::GetBehaviourFactor() const {
    return Factor(world(), m_BehaviourLevel);
}

void AIManager::OnGameFinished(bool _HasPlayerWon) {
    // Leaves before the save as well: a match in the grace period neither moves the levels nor
    // forces a save from here.
    if (m_IsWinStreakGracePeriod) {
        return;
    }
    // The list holds pointers so that the members themselves change, and all three move before the
    // single save below.
    for (BalancingLevel* level : {&m_EnemyLevel, &m_ShardableLevel, &m_BehaviourLevel}) {
        if (_HasPlayerWon) {
            level->AddWinOffset(world());
        } else {
            level->AddLoseOffset(world());
        }
    }
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->ForceSave();
    }
}

void AIManager::CreateWeapons() {
    const WeaponManager* weapons = WeaponManager::Instance(world());
    const Match* match = Match::Instance(world());
    EnemyTruck* truck = match != nullptr ? match->GetEnemyTruck() : nullptr;
    if (weapons == nullptr || truck == nullptr) {
        return;
    }
    const std::vector<WeaponData*>& deck = weapons->GetEnemyDeck();
    const auto& slots = truck->GetWeaponSlots();
    std::string mounted;
    for (size_t i = 0; i < deck.size(); ++i) {
        // Deck entry i goes to slot i. With fewer slots than weapons, the extra ones are logged
        // and skipped and the rest still mount.
        WeaponSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        if (slot == nullptr) {
            platform::Log::Error("AIManager: the opponent's truck has no weapon slot " + std::to_string(i));
            continue;
        }
        if (Weapon* weapon =
                Weapon::Create(*deck[i], false, GetEnemyWeaponLevel(*deck[i]), node()->scene())) {
            weapon->AttachToSlot(slot);
            slot->RefreshPower();
            // Levels count from 0 in the code and from 1 in the log, so a stored 0 reads "Lvl 1".
            mounted += (mounted.empty() ? "" : ", ") + deck[i]->m_Key + " Lvl " +
                       std::to_string(GetEnemyWeaponLevel(*deck[i]) + 1);
        }
    }
    platform::Log::Info("Opponent deck: " + (mounted.empty() ? std::string("none") : mounted));
}

}  // namespace game
