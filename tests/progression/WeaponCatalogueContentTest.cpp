// What the content check says about broken weapon and opponent content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ContentCopy.h"

namespace game {
namespace {

using nlohmann::json;

// Both parts must be in the same line, so the right message reported against the wrong file does
// not count as a match.
bool HasLine(const std::vector<std::string>& _Lines, const std::string& _File, const std::string& _Text) {
    return std::any_of(_Lines.begin(), _Lines.end(), [&](const std::string& line) {
        return line.find(_File) != std::string::npos && line.find(_Text) != std::string::npos;
    });
}

TEST(WeaponCatalogueContentTest, TheShippedWeaponsAndOpponentAreFine) {
    const test::ContentCopy content;
    // Compared with an empty list, not just tested for emptiness, so a failure prints the
    // complaints themselves.
    EXPECT_EQ(content.CheckLines(), std::vector<std::string>{});
}

// Breaks five separate rules in one go and expects five lines, so one problem must not hide
// another.
TEST(WeaponCatalogueContentTest, EachBrokenRuleIsNamedOnItsOwnLine) {
    const test::ContentCopy content;
    const char* weapons[] = {"01_harpoon", "02_grenade_launcher", "03_tesla_canon", "04_saw_launcher",
                             "05_mortar",  "06_air_raid",         "07_character"};
    // A single weapon left unlocked at the start would satisfy the rule, so a weapon added to the
    // content has to be added to this list too.
    for (const char* weapon : weapons) {
        content.Edit(std::string("Weapons/") + weapon + ".json",
                     [](json& d) { d["m_UnlockAtStart"] = false; });
    }
    // Scripted goals are switched on and then left with none to use, which is the combination the
    // rule forbids.
    content.Edit("Weapons/01_harpoon.json", [](json& d) {
        d["m_HasScriptedGoals"] = true;
        d["m_ScriptedGoals"] = json::array();
    });
    // The stat is found by its key, not its position. 0 is the boundary value: it is already
    // refused.
    content.Edit("Weapons/02_grenade_launcher.json", [](json& d) {
        for (json& stat : d["m_Stats"]) {
            if (stat["m_Key"] == "Cooldown") {
                stat["m_BaseValue"] = 0;
            }
        }
    });
    // Takes the key of the first weapon. The clash concerns the set as a whole, so it is expected
    // on the scene and not on either weapon file.
    content.Edit("Weapons/03_tesla_canon.json", [](json& d) { d["m_Key"] = "harpoon"; });
    content.Edit("scenes/Game.json", [](json& d) {
        json& ai = test::ContentCopy::Component(test::ContentCopy::SceneNode(d, "AIManager"), "AIManager");
        ai["m_TwoWeaponBlockUnitUse"] = json::array();
    });

    const std::vector<std::string> lines = content.CheckLines();
    EXPECT_TRUE(HasLine(lines, "scenes/Game.json",
                        "no weapon of the resource folder \"Weapons\" has m_UnlockAtStart"));
    EXPECT_TRUE(HasLine(lines, "Weapons/01_harpoon.json", "m_ScriptedGoals: must hold at least one goal"));
    EXPECT_TRUE(HasLine(lines, "Weapons/02_grenade_launcher.json", "a cooldown must stay above 0"));
    EXPECT_TRUE(HasLine(lines, "scenes/Game.json", "two weapons have the key \"harpoon\""));
    EXPECT_TRUE(HasLine(lines, "scenes/Game.json", "m_TwoWeaponBlockUnitUse: needs at least one round"));
    // The exact count shows that no edit causes a follow-up complaint; the full list is printed if
    // it does.
    EXPECT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace game
