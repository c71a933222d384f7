// What the content check says about broken flags, sprite animations and bonus rises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ContentCopy.h"

namespace game {
namespace {

using nlohmann::json;

// Searches depth first and returns a reference into the document, so edits through it change the
// prefab itself. A miss gives back the node the search began at, so the caller has to compare the
// name again.
json& Node(json& _Node, const std::string& _Name) {
    if (_Node.value("name", "") == _Name) {
        return _Node;
    }
    for (json& child : _Node["children"]) {
        // A leaf with another name is skipped: indexing it for "children" would insert a null
        // entry into the prefab being edited.
        if (child.value("name", "") == _Name || child.contains("children")) {
            json& found = Node(child, _Name);
            if (found.value("name", "") == _Name) {
                return found;
            }
        }
    }
    return _Node;
}

json& ComponentOf(json& _Node, const std::string& _Type) {
    for (json& component : _Node["components"]) {
        if (component.value("type", "") == _Type) {
            return component;
        }
    }
    // The failure is recorded but the test runs on, so a valid reference still has to be returned.
    ADD_FAILURE() << "no " << _Type << " on " << _Node.value("name", "");
    return _Node;
}

TEST(AmbientContentTest, EachBrokenEffectIsOneLineNamingItsFileAndPath) {
    test::ContentCopy content;
    content.Edit("prefabs/trucks/PlayerTruck.json", [](json& _Truck) {
        // One rig without bones is reported at m_Rigs[0].m_Bones, unlike the enemy's empty rig
        // list below, which is reported at m_Rigs.
        ComponentOf(Node(_Truck, "Flag"), "Flag")["m_Rigs"] = json::parse(R"([{"m_Bones": []}])");
        ComponentOf(Node(_Truck, "Puff"), "SpriteAnim")["m_Sprites"] = json::array();
    });
    content.Edit("prefabs/trucks/EnemyTruck.json",
                 [](json& _Truck) { ComponentOf(Node(_Truck, "Flag"), "Flag")["m_Rigs"] = json::array(); });
    content.Edit("prefabs/enviros/desert.json", [](json& _Desert) {
        json& anim = ComponentOf(Node(_Desert, "Cactus"), "SpriteAnim");
        anim["m_SpriteRenderer"] = "";
        // A second fault in the same component: both must be reported, this one with its
        // zero-based index.
        anim["m_Sprites"][2] = nullptr;
    });
    content.Edit("prefabs/fx/bonus.json",
                 [](json& _Bonus) { ComponentOf(_Bonus, "BonusEffect")["m_Duration"] = 0; });
    // The comparison is exact, so order counts and an extra line fails: files run by path, not in
    // the order edited above, with Flag before Puff inside PlayerTruck.
    const std::vector<std::string> expected = {
        "content/prefabs/enviros/desert.json: Desert/Cactus:SpriteAnim.m_SpriteRenderer: must name the "
        "sprite to "
        "animate",
        "content/prefabs/enviros/desert.json: Desert/Cactus:SpriteAnim.m_Sprites[2]: names no sprite",
        "content/prefabs/fx/bonus.json: Bonus:BonusEffect.m_Duration: must be above 0",
        "content/prefabs/trucks/EnemyTruck.json: EnemyTruck/Body/Flag:Flag.m_Rigs: needs at least one rig of "
        "bones",
        "content/prefabs/trucks/PlayerTruck.json: PlayerTruck/Body/Flag:Flag.m_Rigs[0].m_Bones: a rig needs "
        "at least "
        "one bone",
        "content/prefabs/trucks/PlayerTruck.json: "
        "PlayerTruck/Parts/Exhaust/Target/Puff:SpriteAnim.m_Sprites: needs "
        "at least one sprite",
    };
    std::vector<std::string> lines;
    for (const std::string& line : content.CheckLines("prefabs/")) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace game
