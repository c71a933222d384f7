// Unlocks, the deck slots, equipping, upgrades and chest shards of the weapon manager, on a catalogue
// and an upgrade panel of the test's own.
#include "progression/WeaponManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/PopupManager.h"
#include "progression/WeaponData.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponSlotUI.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

using nlohmann::json;

// One weapon of a test's catalogue; Catalogue() turns each entry into a WeaponData file. The
// defaults describe a locked weapon with five levels, so a list such as {"A", true} only has to
// give what its test depends on. Prices and shard goals are not here because Catalogue() gives
// every weapon the same ones.
struct CatalogueEntry {
    std::string key;
    bool atStart = false;
    int unlockLevel = 0;
    int order = 0;
    int maxLevel = 5;
};

// Widgets with only what the weapon manager and the tests look at.
constexpr const char* kCard = R"({"name": "Card", "components": [{"type": "WeaponUI", "m_Notif": "Notif",
    "m_LevelText": "Level:Text", "m_ShardFill": "Fill:Image", "m_ShardText": "Shards:Text", "m_UnlockText": "Unlock:Text",
    "m_UnlockedContainer": "Unlocked", "m_LockedContainer": "Locked",
    "m_ShardFillColor": "#0000ffff", "m_ShardCompleteColor": "#00ff00ff"}],
    "children": [{"name": "Notif"}, {"name": "Unlocked"}, {"name": "Locked"},
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Shards", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Unlock", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
// The "@prefabs/..." references have to match the file names Catalogue() writes. The slot builds
// its card from the same card prefab as the blocks do.
constexpr const char* kSlot = R"({"name": "Slot", "components": [{"type": "WeaponSlotUI",
    "m_WeaponUIPrefab": "@prefabs/card", "m_EquipButton": "Equip:Button"}],
    "children": [{"name": "Equip", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})";
constexpr const char* kBlock = R"({"name": "Block", "components": [{"type": "WeaponBlockUI",
    "m_HeaderText": "Header:Text", "m_WeaponUIPrefab": "@prefabs/card"}],
    "children": [{"name": "Header", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
// Paths here start below Root, as in "Menu/Tab:PanelButtonUI", while those in the prefabs start
// below the prefab's own node. All the managers the tests reach through Instance() have to be
// listed in this scene.
constexpr const char* kScene = R"({"name": "Root", "children": [
    {"name": "Menu", "components": [{"type": "PreparationView", "m_UpgradeButton": "Menu/Tab:PanelButtonUI",
        "m_UpgradePanel": "Menu/Panel:PanelUI_Upgrade"}],
     "children": [
        {"name": "Tab", "components": [{"type": "PanelButtonUI", "m_NotifContainer": "Menu/Tab/Notif"}],
         "children": [{"name": "Notif"}]},
        {"name": "Panel", "components": [{"type": "PanelUI_Upgrade", "m_WeaponSlotUIPrefab": "@prefabs/slot",
            "m_WeaponBlockUIPrefab": "@prefabs/block"}]}]},
    {"name": "Popup", "components": [{"type": "WeaponPopup"}]},
    {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "CurrencyManager"},
        {"type": "PopupManager"}, {"type": "GameManager"}, {"type": "WeaponManager"}, {"type": "AIManager"}]}]})";

// A content folder holding only the catalogue and the widgets, and a World on it. Stored values given
// before Start() are in the store when the scene is created.
class WeaponManagerTest : public ::testing::Test {
protected:
    // Writes a fresh content folder and puts a World on it, without building the scene yet. It may
    // be called again within one test: the old World is dropped first, so it is gone before the
    // folder it was made on is replaced.
    void Catalogue(const std::vector<CatalogueEntry>& _Weapons) {
        m_World.reset();
        m_Temp = std::make_unique<test::TempDir>();
        m_Content = *m_Temp / "content";
        std::filesystem::create_directories(m_Content / "Weapons");
        std::filesystem::create_directories(m_Content / "prefabs");
        int file = 0;
        for (const CatalogueEntry& entry : _Weapons) {
            // With these numbers a weapon at level n needs 10 + 5n shards and pays 100 + 50n for
            // its next upgrade. At level 0 that is 10 shards and 100, and at level 2 it is 20
            // shards and 200. The expected values in the tests below are worked out from this.
            const json weapon = {{"type", "WeaponData"},
                                 {"m_Key", entry.key},
                                 {"m_DisplayName", "The " + entry.key},
                                 {"m_UnlockAtStart", entry.atStart},
                                 {"m_UnlockLevel", entry.unlockLevel},
                                 {"m_Order", entry.order},
                                 {"m_MaxLevel", entry.maxLevel},
                                 {"m_BaseShardGoal", 10},
                                 {"m_ShardGoalIncrement", 5},
                                 {"m_BaseSCPrice", 100},
                                 {"m_SCPriceIncrement", 50}};
            // Files are numbered from 1 in list order. The stream is a temporary, so it is flushed
            // and closed at the end of the statement, before the World is made on the folder.
            std::ofstream(m_Content / "Weapons" / (std::to_string(++file) + ".json")) << weapon.dump();
        }
        std::ofstream(m_Content / "prefabs/card.json") << kCard;
        std::ofstream(m_Content / "prefabs/slot.json") << kSlot;
        std::ofstream(m_Content / "prefabs/block.json") << kBlock;
        // The World exists from here on but has no scene, which leaves room for a test to fill the
        // store before Start().
        m_World = std::make_unique<test::TestWorld>(test::TestWorld::Options{.contentDir = m_Content});
    }
    // Usable as soon as Catalogue() has run, unlike the accessors below, which need the scene.
    platform::KeyValueStore& store() { return m_World->world().store(); }
    // Builds the scene and with it the managers. Whatever a test wants them to find at launch has
    // to be stored before this call.
    void Start() { m_World->Build(kScene); }

    WeaponManager& manager() { return *WeaponManager::Instance(m_World->world()); }
    SaveManager& save() { return *SaveManager::Instance(m_World->world()); }
    WeaponData& weapon(const std::string& _Key) { return *manager().GetWeapon(_Key); }
    PanelUI_Upgrade& panel() { return *PreparationView::Instance(m_World->world())->GetUpgradePanel(); }
    std::vector<std::string> Slots() {
        return {save().GetWeaponOnSlot(0), save().GetWeaponOnSlot(1), save().GetWeaponOnSlot(2)};
    }
    // The keys of a block's cards, in order.
    std::vector<std::string> Cards(int _Block) {
        std::vector<std::string> keys;
        for (const auto& card : panel().GetBlocks()[static_cast<size_t>(_Block)]->GetWeaponUIs()) {
            keys.push_back(card->GetWeaponData()->m_Key);
        }
        return keys;
    }
    bool EquipButtonsShown() {
        bool shown = true;
        for (int i = 0; i < 3; ++i) {
            shown = shown && panel().GetSlotUI(i)->IsEquipButtonEnabled();
        }
        return shown;
    }

    // Members are destroyed in reverse order, so the World, declared last, goes before the
    // temporary folder it works on. Keep m_Temp above m_World.
    std::unique_ptr<test::TempDir> m_Temp;
    std::filesystem::path m_Content;
    std::unique_ptr<test::TestWorld> m_World;
};

TEST_F(WeaponManagerTest, AFirstLaunchPutsTheStartWeaponsOnTheFirstSlotsAndFlushes) {
    Catalogue(
        {{"A", true, 0, 3}, {"B", true, 0, 1}, {"C", true, 0, 2}, {"D", true, 0, 0}, {"E", false, 2, 5}});
    Start();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(weapon("D").IsUnlocked(m_World->world()));
    EXPECT_FALSE(manager().IsWeaponEquiped(&weapon("D")));
    EXPECT_FALSE(weapon("E").IsUnlocked(m_World->world()));
    EXPECT_EQ(PopupManager::Instance(m_World->world())->GetPendingPopupCount(), 0u);

    // The panel: three slots showing the deck, the unlocked cards by order, then the locked ones.
    ASSERT_EQ(panel().GetSlotCount(), 3);
    EXPECT_EQ(panel().GetSlotUI(2)->GetWeaponData(), &weapon("C"));
    ASSERT_EQ(panel().GetBlocks().size(), 2u);
    EXPECT_EQ(panel().GetBlocks()[0]->GetHeader(), "Unlocked Cards");
    EXPECT_EQ(Cards(0), (std::vector<std::string>{"D", "B", "C", "A"}));
    EXPECT_EQ(panel().GetBlocks()[1]->GetHeader(), "Locked Cards");
    EXPECT_EQ(Cards(1), (std::vector<std::string>{"E"}));
    EXPECT_EQ(manager().GetWeaponUI(&weapon("E")), panel().GetBlocks()[1]->GetWeaponUIs()[0].get());

    // On disk without any other save point.
    const platform::KeyValueStore onDisk(store().file());
    EXPECT_EQ(onDisk.GetString("Weapon_0", "?"), "A");
    EXPECT_EQ(onDisk.GetString("Weapon_2", "?"), "C");
    EXPECT_EQ(onDisk.GetInt("Weapon_D_Unlock", 0), 1);
}

TEST_F(WeaponManagerTest, ALevelUnlockTakesTheFirstEmptySlotAndQueuesANewWeaponPopup) {
    Catalogue({{"A", true}, {"B", true}, {"E", false, 4}, {"F", false, 5}, {"G", false, 3}});
    for (const char* key : {"A", "B"}) {
        store().SetInt(std::string("Weapon_") + key + "_Unlock", 1);
    }
    store().SetString("Weapon_0", "A");
    store().SetString("Weapon_1", "nothing-of-ours");  // not empty to the unlock, put right after it
    store().SetInt("Player_Level", 4);
    Start();
    // E (level 4) and G (level 3) unlock in catalogue order: E takes slot 2, G finds no empty slot. The
    // slot naming no weapon gets then the first unlocked weapon off the deck, with a warning.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "B", "E"}));
    EXPECT_TRUE(
        m_World->Logged("\"Weapon_1\" holds \"nothing-of-ours\", no weapon the player can equip; "
                        "equipping \"B\" there"));
    EXPECT_TRUE(weapon("G").IsUnlocked(m_World->world()));
    EXPECT_TRUE(weapon("E").IsUnlocked(m_World->world()));
    EXPECT_FALSE(weapon("F").IsUnlocked(m_World->world()));
    EXPECT_EQ(PopupManager::Instance(m_World->world())->GetPendingPopupCount(), 2u);
    EXPECT_EQ(panel().GetSlotUI(1)->GetWeaponData(), &weapon("B"));
    const platform::KeyValueStore onDisk(store().file());
    EXPECT_EQ(onDisk.GetInt("Weapon_E_Unlock", 0), 1);
    EXPECT_EQ(onDisk.GetString("Weapon_1", "?"), "B");
}

TEST_F(WeaponManagerTest, EquippingPutsThePendingWeaponOnTheChosenSlot) {
    Catalogue({{"A", true}, {"B", true}, {"C", true}, {"X", true}, {"L", false, 9}});
    Start();
    WeaponPopup& popup = *WeaponPopup::Instance(m_World->world());

    // Already equipped, or locked: refused at the popup.
    for (const char* key : {"B", "L"}) {
        manager().OnWeaponButton(&weapon(key));
        EXPECT_TRUE(popup.IsVisible());
        manager().OnWeaponEquipButton(&weapon(key));
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_FALSE(manager().IsEquipingWeapon()) << key;
    }
    manager().OnWeaponSlotEquipButton(1);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "B", "C"}));

    // X waits for a slot, the slots show their buttons; slot 1 takes it and B leaves the deck.
    manager().OnWeaponEquipButton(&weapon("X"));
    EXPECT_TRUE(manager().IsEquipingWeapon());
    EXPECT_TRUE(EquipButtonsShown());
    manager().OnWeaponSlotEquipButton(1);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "X", "C"}));
    EXPECT_FALSE(manager().IsEquipingWeapon());
    EXPECT_FALSE(panel().GetSlotUI(0)->IsEquipButtonEnabled());
    EXPECT_EQ(panel().GetSlotUI(1)->GetWeaponUI()->GetWeaponData(), &weapon("X"));
    EXPECT_FALSE(manager().IsWeaponEquiped(&weapon("B")));
    EXPECT_EQ(platform::KeyValueStore(store().file()).GetString("Weapon_1", "?"), "X");

    // Leaving the upgrade panel cancels a pending equip; switching to it does not.
    manager().OnWeaponEquipButton(&weapon("B"));
    PreparationView::Instance(m_World->world())->OnUpgradeButton();
    EXPECT_TRUE(manager().IsEquipingWeapon());
    PreparationView::Instance(m_World->world())->OnCombatButton();
    EXPECT_FALSE(manager().IsEquipingWeapon());
    EXPECT_FALSE(panel().GetSlotUI(2)->IsEquipButtonEnabled());
}

TEST_F(WeaponManagerTest, AnUpgradePaysThePriceOfTheLevelItLeaves) {
    Catalogue({{"A", true}, {"B", true}});
    store().SetInt("A_ShardCount", 12);
    store().SetInt("SoftCurrency", 99);
    Start();
    PanelButtonUI& tab = *PreparationView::Instance(m_World->world())->GetUpgradeButton();
    // Enough shards but not enough gems: no badge, and the button does nothing.
    EXPECT_FALSE(tab.IsNotifEnabled());
    EXPECT_EQ(manager().GetFirstUpgradableWeapon(), nullptr);
    manager().OnWeaponUpgradeButton(&weapon("A"));
    EXPECT_EQ(weapon("A").GetLevel(m_World->world()), 0);

    save().SetCurrency("SoftCurrency", 180);
    manager().OnWeaponButton(&weapon("A"));
    manager().OnWeaponUpgradeButton(&weapon("A"));
    EXPECT_EQ(weapon("A").GetLevel(m_World->world()), 1);
    EXPECT_EQ(weapon("A").GetShardCount(m_World->world()), 2);
    EXPECT_EQ(save().GetCurrency("SoftCurrency"), 80);
    EXPECT_FALSE(tab.IsNotifEnabled());
    EXPECT_EQ(weapon("A").GetSCPrice(m_World->world()), 150);
}

// The match's decks: the stored slots in order, empty ones and keys of no catalogue weapon skipped; the
// opponent's drawn for the same match.
TEST_F(WeaponManagerTest, TheDecksAreMadeWhenTheMatchIsLoaded) {
    Catalogue({{"A", true}, {"B", true}, {"C", true}});
    store().SetInt("Weapon_A_Unlock", 1);
    store().SetInt("Weapon_B_Unlock", 1);
    store().SetInt("Weapon_C_Unlock", 1);
    store().SetString("Weapon_0", "C");
    store().SetString("Weapon_2", "A");
    Start();
    save().SetWeaponOnSlot(1, "gone");
    EXPECT_TRUE(manager().GetPlayerDeck().empty());
    GameManager::Instance(m_World->world())->onGameLoaded.Raise();
    ASSERT_EQ(manager().GetPlayerDeck().size(), 2u);
    EXPECT_EQ(manager().GetPlayerDeck()[0], &weapon("C"));
    EXPECT_EQ(manager().GetPlayerDeck()[1], &weapon("A"));
    EXPECT_EQ(manager().GetEnemyDeck().size(), 3u);
    save().SetWeaponOnSlot(0, std::nullopt);
    GameManager::Instance(m_World->world())->onGameLoaded.Raise();
    EXPECT_EQ(manager().GetPlayerDeck().size(), 1u);
}

// A card shows the unlock level while locked, and level, shard progress and the badge once unlocked.
TEST_F(WeaponManagerTest, CardsShowTheirWeaponsProgress) {
    Catalogue({{"A", true}, {"B", true}, {"L", false, 4}});
    store().SetInt("A_ShardCount", 7);
    store().SetInt("B_ShardCount", 12);
    store().SetInt("B_Level", 2);
    store().SetInt("SoftCurrency", 1000);
    Start();
    struct Case {
        const char* key;
        bool unlocked;
        const char* text;  // unlock text while locked, else the shard text
        float fill;
        bool complete, badge;
    };
    const Case cases[] = {
        {"A", true, "7/10", 0.7f, false, false},
        {"B", true, "12/20", 0.6f, false, false},
        {"L", false, "Reach lvl 5", 0.0f, false, false},
    };
    for (const Case& c : cases) {
        const platform::Node* card = manager().GetWeaponUI(&weapon(c.key))->node();
        EXPECT_EQ(card->Find("Unlocked")->activeSelf(), c.unlocked) << c.key;
        EXPECT_EQ(card->Find("Locked")->activeSelf(), !c.unlocked) << c.key;
        EXPECT_EQ(card->Find("Notif")->activeSelf(), c.badge) << c.key;
        const char* label = c.unlocked ? "Shards" : "Unlock";
        EXPECT_EQ(card->Find(label)->GetComponent<platform::Text>()->text(), c.text) << c.key;
        if (c.unlocked) {
            EXPECT_FLOAT_EQ(card->Find("Fill")->GetComponent<platform::Image>()->fillAmount(), c.fill)
                << c.key;
        }
    }
    EXPECT_EQ(
        manager().GetWeaponUI(&weapon("B"))->node()->Find("Level")->GetComponent<platform::Text>()->text(),
        "3");
    // Twelve of ten: a full bar, the complete tint and the badge.
    store().SetInt("A_ShardCount", 12);
    PreparationView::Instance(m_World->world())->GetUpgradePanel()->Refresh();
    const platform::Node* card = manager().GetWeaponUI(&weapon("A"))->node();
    EXPECT_EQ(card->Find("Shards")->GetComponent<platform::Text>()->text(), "12/10");
    EXPECT_EQ(card->Find("Fill")->GetComponent<platform::Image>()->color(), (platform::Color{0, 1, 0, 1}));
    EXPECT_TRUE(card->Find("Notif")->activeSelf());
}

// The planned shards add up to the chest's total, at least the minimum each, none over what fits.
TEST_F(WeaponManagerTest, ChestShardsGoToRandomEligibleWeapons) {
    struct Case {
        int weaponCount, shards, minimum;
        std::vector<int> levels;  // per weapon A, B, C (max level 5); -1 = locked
        std::vector<int> counts;  // stored shards per weapon
        size_t rewarded;
        int total;
    };
    const Case cases[] = {
        {2, 10, 3, {0, 0, 0}, {0, 0, 0}, 2, 10},
        {3, 2, 1, {0, 4, -1}, {0, 0, 0}, 1, 2},   // only A can take shards: it gets 1 + 1
        {3, 30, 0, {4, 4, 3}, {0, 0, 8}, 1, 17},  // C fits its last goal 25 - 8 = 17 of its planned 30
        {2, 10, 3, {4, 4, -1}, {0, 0, 0}, 0, 0},  // nothing eligible: an empty list
    };
    for (const Case& c : cases) {
        Catalogue({{"A", false, 99}, {"B", false, 99}, {"C", false, 99}});
        const char* keys[] = {"A", "B", "C"};
        for (size_t i = 0; i < 3; ++i) {
            if (c.levels[i] >= 0) {
                store().SetInt(std::string("Weapon_") + keys[i] + "_Unlock", 1);
                store().SetInt(std::string(keys[i]) + "_Level", c.levels[i]);
                store().SetInt(std::string(keys[i]) + "_ShardCount", c.counts[i]);
            }
        }
        Start();
        EXPECT_EQ(manager().CanGiveWeaponShard(), c.rewarded > 0);
        const std::vector<ChestShardableReward> rewards =
            manager().EarnWeaponShards(c.weaponCount, c.shards, c.minimum);
        ASSERT_EQ(rewards.size(), c.rewarded) << c.shards;
        int total = 0;
        for (const ChestShardableReward& reward : rewards) {
            EXPECT_GE(reward.m_Amount, std::min(c.minimum, c.total));
            total += reward.m_Amount;
            const WeaponData* data = static_cast<const WeaponData*>(reward.m_ShardableData);
            const platform::KeyValueStore onDisk(store().file());
            EXPECT_EQ(onDisk.GetInt(data->m_Key + "_ShardCount", -1), data->GetShardCount(m_World->world()));
        }
        EXPECT_EQ(total, c.total) << c.shards;
    }
}

}  // namespace
}  // namespace game
