// What the content check says about broken shop and piece content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentErrors.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using nlohmann::json;

// A missing or malformed file makes parse throw, so a wrong path ends the test instead of yielding
// an empty document.
json Read(const std::filesystem::path& _File) {
    std::ifstream in(_File);
    return json::parse(in);
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the content check reads it.
void Write(const std::filesystem::path& _File, const json& _Document) {
    std::ofstream(_File) << _Document.dump(2);
}

// Searches depth first, a node before its children. The result points into the caller's document,
// so writing through it edits that document; null means no node has the name.
json* FindNode(json& _Nodes, const std::string& _Name) {
    for (json& node : _Nodes) {
        if (node.value("name", "") == _Name) {
            return &node;
        }
        if (node.contains("children")) {
            if (json* found = FindNode(node["children"], _Name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// All three mistakes go into one copy, which shows that the check carries on after the first one
// it finds.
TEST(ShopContentTest, AnEmptyFamilyNoPricesAndABoardWithoutSlotsAreEachNamed) {
    test::TempDir temp;
    const std::filesystem::path content = temp / "content";
    std::filesystem::copy(test::ContentDir(), content, std::filesystem::copy_options::recursive);

    json family = Read(content / "Grid/Sets/Lines.json");
    family["m_Objects"] = json::array();
    Write(content / "Grid/Sets/Lines.json", family);

    json scene = Read(content / "scenes/Game.json");
    json* manager = FindNode(scene["roots"], "GridManager");
    // Stops here when the scene has no such node, since the next line dereferences the pointer.
    ASSERT_NE(manager, nullptr);
    (*manager)["components"][0]["m_GridObjectsSellingPrices"] = json::array();
    Write(content / "scenes/Game.json", scene);

    json board = Read(content / "prefabs/shop/ChoiceBoard.json");
    board["components"][0]["m_Slots"] = json::array();
    Write(content / "prefabs/shop/ChoiceBoard.json", board);

    // The whole list is compared, so an additional line or another order fails too: the prefab
    // comes first, then the scene, then the family.
    EXPECT_EQ(platform::CheckContent(content).lines(),
              (std::vector<std::string>{
                  "content/prefabs/shop/ChoiceBoard.json: m_Slots: a choice board needs at least one slot",
                  "content/scenes/Game.json: m_GridObjectsSellingPrices: needs at least one price",
                  "content/Grid/Sets/Lines.json: m_Objects: a family needs at least one kind",
              }));
}

TEST(ShopContentTest, AFamilyLongerThanTheColourListIsNamed) {
    test::TempDir temp;
    const std::filesystem::path content = temp / "content";
    std::filesystem::copy(test::ContentDir(), content, std::filesystem::copy_options::recursive);
    json scene = Read(content / "scenes/Game.json");
    json* manager = FindNode(scene["roots"], "GridManager");
    ASSERT_NE(manager, nullptr);
    // This must be a reference: erasing from a copy would leave the scene that is written back
    // unchanged.
    json& colours = (*manager)["components"][0]["m_GridObjectsColors"];
    // Dropping the last colour leaves 5 for the 6 kinds of the Lines family. Both counts come from
    // the shipped content, so changing either there means updating the expected text.
    colours.erase(colours.size() - 1);
    Write(content / "scenes/Game.json", scene);
    EXPECT_EQ(
        platform::CheckContent(content).lines(),
        (std::vector<std::string>{"content/scenes/Game.json: m_GridObjectsColors: has 5 colours but the "
                                  "family \"Grid/Sets/Lines\" has 6 kinds"}));
}

}  // namespace
}  // namespace game
