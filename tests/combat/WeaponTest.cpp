/*
 * Checks weapons built from the content prefabs in a combat scene: which shots carry a special
 * behaviour, how the barrel aims, what the opening shot shows and how the two sides differ. Make
 * turns a prefab and a stat list into a mounted weapon; a test then calls Fire itself or starts
 * the fight and lets the reload do it. Results are read back from the live scene: its bullets, the
 * weapon's node tree, the random generator. The last test needs no fight and compares the messages
 * of the content check after several edits.
 */
#include "combat/Weapon.h"

#include <gtest/gtest.h>

#include "combat/Bullet.h"
#include "combat/BulletBehaviour_BurnTarget.h"
#include "combat/BulletBehaviour_StunTarget.h"
#include "combat/CombatTestScene.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/WeaponCharacter.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"
#include "platform/render/SortingGroup.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/ContentCopy.h"

namespace game {
namespace {

using nlohmann::json;

class WeaponTest : public ::testing::Test {
protected:
    // The follow flag is set on the data before mounting, so the weapon has it from the start. It
    // defaults to false, which leaves the barrel at rest; a test of the aim has to pass true.
    Weapon* Make(const char* _Prefab, std::vector<std::pair<std::string, float>> _Stats,
                 bool _IsPlayer = true, size_t _Slot = 0, bool _Follow = false) {
        WeaponData* data = s.MakeData(s.world().resources().LoadPrefab(_Prefab), std::move(_Stats));
        data->m_FollowTarget = _Follow;
        return s.Mount(data, _IsPlayer, _Slot);
    }
    // Searches the scene anew on each call, so the pointers are good only until the bullets are
    // destroyed.
    std::vector<Bullet*> Bullets() { return s.world().scene().FindObjectsOfType<Bullet>(); }
    void ClearBullets() {
        for (Bullet* bullet : Bullets()) {
            platform::Destroy(bullet->node());
        }
        // Runs one frame so the destroyed bullets are out of the scene before the next search.
        // That frame also advances the fight, so a caller that loops needs a cooldown longer than
        // all its frames together.
        s.tw().Step(1);
    }

    test::CombatTestScene s;
};

// The special behaviour survives only on an opening shot whose roll is below the chance; shots from
// the chain never carry it.
TEST_F(WeaponTest, TheChanceRollKeepsTheSpecialBehaviourOnOpeningShotsOnly) {
    struct Case {
        float chance;
        int low;
        int high;
    };
    // The long cooldown keeps the reload from adding shots of its own: 3 cases of 300 rounds step
    // 900 frames, about 15 s at 60 a second, far below 1000 s.
    Weapon* tesla =
        Make("prefabs/weapons/tesla_canon", {{"Damage", 1.0f}, {"Cooldown", 1000.0f}, {"StunChance", 0.0f}});
    s.StartFight();
    // Chance 0 must keep none and chance 1 all 300. At 0.3 the mean is 90 with a standard
    // deviation of about 8, so 70 to 110 leaves room for about 2.5 deviations each way.
    for (const Case c : {Case{0.0f, 0, 0}, Case{1.0f, 300, 300}, Case{0.3f, 70, 110}}) {
        tesla->ApplyStatModifier(Constants::c_StatStunChance, c.chance, ModifierType::OVERRIDE);
        int kept = 0;
        for (int i = 0; i < 300; ++i) {
            tesla->Fire(true);
            // Counted together with the opening shot: if plain shots carried the behaviour too,
            // chance 1 would give up to 600 instead of 300.
            tesla->Fire(false);
            for (Bullet* bullet : Bullets()) {
                kept += bullet->GetComponent<BulletBehaviour_StunTarget>() != nullptr ? 1 : 0;
            }
            // Without this, the bullets of this round would be counted again in the next.
            ClearBullets();
        }
        EXPECT_GE(kept, c.low) << "chance " << c.chance;
        EXPECT_LE(kept, c.high) << "chance " << c.chance;
    }
}

// A plain shot draws nothing for the roll; an opening shot draws exactly one number more.
TEST_F(WeaponTest, APlainShotDrawsNoRandomNumberForTheRoll) {
    Weapon* grenade = Make("prefabs/weapons/grenade_launcher",
                           {{"Damage", 1.0f}, {"Cooldown", 1000.0f}, {"BurnChance", 0.0f}});
    s.StartFight();
    // A reference to the world's own generator, while the copies below are snapshots of its state.
    // Assigning a snapshot back rewinds the generator.
    platform::Random& random = s.world().random();
    const platform::Random before = random;
    grenade->Fire(false);
    const platform::Random plain = random;
    // Looked up before any frame runs, so the behaviour must already be gone when Fire returns.
    EXPECT_EQ(Bullets().back()->GetComponent<BulletBehaviour_BurnTarget>(), nullptr);
    // Both shots start from the same state, so the difference in numbers drawn comes from the flag
    // alone.
    random = before;
    grenade->Fire(true);
    platform::Random combo = random;
    platform::Random plainPlusOne = plain;
    // If the plain shot drew n numbers, this moves its copy to n + 1, where the opening shot
    // should have stopped. The next number from each then matches; a missing or second roll would
    // shift one of them. The roll is drawn even though the chance is 0.
    plainPlusOne.NextUInt();
    EXPECT_EQ(plainPlusOne.NextUInt(), combo.NextUInt()) << "the opening shot drew exactly one more";
}

// The aim turns from up toward the target: right of the muzzle is -90 degrees, above 0, left +90.
TEST_F(WeaponTest, TheAimTurnsTowardTheTarget) {
    Weapon* harpoon =
        Make("prefabs/weapons/harpoon", {{"Damage", 1.0f}, {"Cooldown", 1000.0f}}, true, 1, true);
    s.StartFight();
    struct Case {
        platform::Vec3 offset;
        float angle;
    };
    for (const Case c : {Case{{100.0f, 0.0f, 0.0f}, -90.0f}, Case{{0.0f, 100.0f, 0.0f}, 0.0f},
                         Case{{-100.0f, 0.0f, 0.0f}, 90.0f}}) {
        // Put the target's centre at the offset from the muzzle, far enough for the barrel's own turn not
        // to matter.
        const platform::Vec3 want = harpoon->GetFirePos() + c.offset;
        EnemyTruck* enemy = s.enemy();
        // The node's position need not be its centre, so the node is moved by the distance the
        // centre still has to go.
        enemy->node()->SetPosition(enemy->node()->position() + (want - enemy->GetCenter()));
        s.tw().StepSeconds(3.0f);
        const platform::Vec3 up = harpoon->GetRotation() * platform::Vec3{0.0f, 1.0f, 0.0f};
        // Directions are compared rather than angles, which avoids wrap-around at 360 degrees.
        // Turning up by -90 degrees about z gives (1, 0), which points right at the first target.
        // The tolerance of 0.02 is a little over one degree.
        const platform::Vec3 expected =
            platform::Quat::AngleAxis(c.angle, {0, 0, 1}) * platform::Vec3{0.0f, 1.0f, 0.0f};
        EXPECT_NEAR(up.x, expected.x, 0.02f) << c.angle;
        EXPECT_NEAR(up.y, expected.y, 0.02f) << c.angle;
    }
}

// A weapon that does not follow its target keeps its barrel at rest and fires unturned bullets.
TEST_F(WeaponTest, AWeaponThatDoesNotFollowStaysAtRest) {
    Weapon* mortar = Make("prefabs/weapons/mortar", {{"Damage", 10.0f}, {"Cooldown", 2.0f}});
    s.StartFight();
    // Long enough for one 2 s reload, so the barrel is checked after a shot and not merely before
    // the first one.
    s.tw().StepSeconds(2.5f);
    EXPECT_EQ(mortar->GetRotation(), platform::Quat::Identity());
    EXPECT_EQ(mortar->node()->Find("Pivot")->rotation(), platform::Quat::Identity());
    EXPECT_FALSE(Bullets().empty()) << "it fired";
    EXPECT_EQ(mortar->GetPower(), 5.0f) << "10 damage every 2 s";
}

// The opening shot plays the firing animation and spawns the muzzle flash at the muzzle.
TEST_F(WeaponTest, TheOpeningShotFlashesAtTheMuzzle) {
    Weapon* harpoon = Make("prefabs/weapons/harpoon", {{"Damage", 10.0f}, {"Cooldown", 1.0f}});
    s.StartFight();
    // The opening shot comes at 1 s, which leaves about 0.05 s in which the flash and the recoil
    // can still be seen.
    s.tw().StepSeconds(1.05f);
    const platform::Node* muzzle = harpoon->node()->Find("Pivot/Barrel/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    ASSERT_EQ(muzzle->childCount(), 1u);
    EXPECT_EQ(muzzle->GetChild(0)->name(), "muzzle_flash");
    EXPECT_LT(harpoon->node()->Find("Pivot/Barrel")->localPosition().y, 0.0f) << "the barrel recoils";
    // Ends at 1.55 s, before a second reload could finish at 2 s and spawn another flash.
    s.tw().StepSeconds(0.5f);
    EXPECT_EQ(muzzle->childCount(), 0u) << "the flash removed itself";
}

// The opponent's rifleman faces the other way and is drawn in front of the player's.
TEST_F(WeaponTest, TheOpponentsCharacterIsMirroredAndInFront) {
    Weapon* mine = Make("prefabs/weapons/character", {{"Damage", 1.0f}, {"Cooldown", 1.0f}}, true, 0);
    Weapon* theirs = Make("prefabs/weapons/character", {{"Damage", 1.0f}, {"Cooldown", 1.0f}}, false, 0);
    // Both come from the same prefab, and no fight has started: the side given at mounting alone
    // makes the difference.
    EXPECT_EQ(mine->GetComponent<platform::SortingGroup>()->sortingOrder(), -1);
    EXPECT_EQ(theirs->GetComponent<platform::SortingGroup>()->sortingOrder(), 1);
    EXPECT_GT(mine->node()->Find("Character")->localScale().x, 0.0f);
    // The mirroring is a negative x scale on the Character child, so the weapon's own node is not
    // what gets flipped.
    EXPECT_LT(theirs->node()->Find("Character")->localScale().x, 0.0f);
}

// Content mistakes in weapons and bullets are check-content lines naming the file and the field.
TEST(WeaponContentTest, MistakesInWeaponsAndBulletsAreContentErrors) {
    test::ContentCopy content;
    using test::ContentCopy;
    // All the mistakes go into one run, which shows that the check carries on after the first
    // error.
    content.Edit("prefabs/weapons/harpoon.json",
                 [](json& d) { ContentCopy::Component(d, "WeaponHarpoon")["m_BulletSpot"] = ""; });
    content.Edit("prefabs/bullets/harpoon_player.json", [](json& d) {
        ContentCopy::Component(d, "Bullet")["m_DurationRange"] = {1.0, 0.5};
    });
    // Two mistakes in one file must give two lines.
    content.Edit("prefabs/bullets/tesla_enemy.json", [](json& d) {
        ContentCopy::Component(d, "BulletBehaviour_SpriteAnim")["m_Sprites"] = json::array();
        ContentCopy::Component(d, "BulletBehaviour_Trail")["m_LineRenderer"] = "";
    });
    content.Edit("Weapons/05_mortar.json", [](json& d) { d["m_Stats"][1]["m_BaseValue"] = 0; });
    // The order counts as well: bullets come before weapons, although the harpoon weapon was
    // edited first. The index in m_Stats[1] counts from 0, like the edit above.
    EXPECT_EQ(
        content.CheckLines(),
        (std::vector<std::string>{
            "content/prefabs/bullets/harpoon_player.json: m_DurationRange: the minimum (first) must not "
            "exceed the maximum",
            "content/prefabs/bullets/tesla_enemy.json: m_Sprites: needs at least one sprite",
            "content/prefabs/bullets/tesla_enemy.json: m_LineRenderer: must name the line that draws the "
            "trail",
            "content/prefabs/weapons/harpoon.json: m_BulletSpot: must name the muzzle node",
            "content/Weapons/05_mortar.json: m_Stats[1]: a cooldown must stay above 0 at every level",
        }));
}

}  // namespace
}  // namespace game
