/*
 * Breaks one content file at a time and expects the content check to report it under that file's
 * own name. The table holds each fault as an edit to parsed JSON, together with part of the line
 * it should bring out. A single parameterised test body takes a content copy, applies the edit,
 * runs the check and searches the lines it returns. The edits reach into the JSON by node name, by
 * component type or by plain index, so they rely on the layout of the content as it stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ContentCopy.h"

namespace {

using nlohmann::json;

// Content the game loads without a word and then cannot be played with: the guided chain cannot form, a
// finger cannot pick a piece or a cell, a mask cannot be pressed, a screen is there and nothing drives
// it. Each is a line of the check against the file that holds the fault.
struct PlayableCase {
    const char* name;
    // Relative to the content folder. It is used twice, to pick the file to edit and, with
    // "content/" in front, as the start of the line expected.
    const char* file;
    // Changes the parsed document in place, so it has to work through references; a change to a
    // copied node would be lost.
    std::function<void(json&)> edit;
    std::string line;  // a part of the line expected
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayableCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PlayableCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns a reference into the document, so assigning to the result rewrites that node where it
// stands. Only direct children are searched and the first match wins; deeper nodes are reached by
// nesting calls. A node without "children" gives an empty loop and ends in the failure below.
json& Child(json& node, const std::string& name) {
    for (json& child : node["children"]) {
        if (child.value("name", "") == name) {
            return child;
        }
    }
    // Marks the test failed but does not stop it, so a renamed node in the content shows up by
    // name. The parent is returned only because a reference has to come back, and the edit then
    // lands on the parent.
    ADD_FAILURE() << "no child " << name;
    return node;
}

class PlayableContentTest : public ::testing::TestWithParam<PlayableCase> {};

TEST_P(PlayableContentTest, TheCheckNamesTheFileThatLeavesTheGameStuck) {
    const PlayableCase& c = GetParam();
    // Made inside the test body, so each case starts from its own copy and carries one fault only.
    const test::ContentCopy content;
    content.Edit(c.file, c.edit);
    const std::vector<std::string> lines = content.CheckLines();
    // One matching line is enough, since a single fault may bring out others as well. Both
    // conditions must hold on the same line, and the path must open it: a line that merely
    // mentions the file while blaming another does not count.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
        return line.starts_with(std::string("content/") + c.file + ": ") &&
               line.find(c.line) != std::string::npos;
    })) << testing::PrintToString(lines);
}

// Expected texts are often cut short, for instance right after "got", so that the rest of the
// message is not pinned down. Where a list entry is erased, the next one moves up: with the first
// of Tutorial.json's m_Objects gone, the line complains of the domino at m_Objects[0].
const PlayableCase kCases[] = {
    {"CellOffItsLayer", "prefabs/grid/cell.json", [](json& d) { d.erase("layer"); },
     "layer: must be \"GridSlot\", the layer a finger picks it on, got none"},
    {"CellOfNoSize", "prefabs/grid/cell.json",
     [](json& d) {
         // Only the width is at fault: 0 is not more than 0, while the height of 1 is still within
         // the limit.
         test::ContentCopy::Component(d, "BoxCollider")["m_Size"] = {0, 1};
     },
     "components[1].m_Size: a collider a finger can press is more than 0 and at most 1 units across"},
    {"PieceColliderFarAway", "prefabs/grid/pieces/blocks/single.json",
     [](json& d) {
         test::ContentCopy::Component(d, "BoxCollider")["m_Offset"] = {1e9, 0};
     },
     "components[0].m_Offset: a collider a finger can press is at most 10 units from its node"},
    {"PieceHeldOffItself", "prefabs/grid/pieces/blocks/single.json",
     [](json& d) { Child(d, "Center")["position"][0] = -1; },
     "GridGPObject.m_CenterTr: the point the player and the guide's hand take it by, \"Center\" at (-1, 0), "
     "lies on none of its colliders"},
    {"PieceBlockFarInDepth", "prefabs/grid/pieces/blocks/single.json",
     [](json& d) { Child(d, "Block00")["position"][2] = 1e9; },
     "GridGPObject.m_AllBlocks[0]: a block lies at most 10 units from its piece's root, got (0, 0, 1e+09)"},
    {"BoardTooTall", "prefabs/trucks/PlayerTruck.json",
     [](json& d) {
         // The 5 is within 1 to 12, so the second side alone breaks the rule. It is written as an
         // integer, and the message shows it in full as 5x1000000000.
         test::ContentCopy::Component(Child(d, "Grid"), "GridGP")["m_Size"] = {5, 1000000000};
     },
     "Grid:GridGP.m_Size: each side is 1 to 12 cells, got 5x1000000000"},
    {"GuidedKindNotOneBlock", "Grid/Sets/Tutorial/Tutorial.json", [](json& d) { d["m_Objects"].erase(0); },
     "m_Objects[0]: the guided first match sells only this kind and chains it under the gun: "
     "content/prefabs/grid/pieces/blocks/domino.json must be one block"},
    {"EndlessBullets", "prefabs/grid/actions/bullets_1.json",
     [](json& d) {
         test::ContentCopy::Component(d, "GridGPObjectAction_CreateBullets")["m_BulletCount"] = 1e9;
     },
     "m_BulletCount: must be 0 to 16, got"},
    {"MaskWithoutItsButton", "prefabs/ui/tuto_mask.json",
     [](json& d) { test::ContentCopy::Component(d, "TutoMask").erase("m_Button"); },
     "TutoMask.m_Button: must name the mask's Button"},
    {"MaskAnchorsInsideOut", "prefabs/ui/tuto_mask.json",
     [](json& d) { test::ContentCopy::Component(d, "RectTransform")["m_AnchorMax"][0] = -1; },
     "TutoMask:RectTransform.m_AnchorMin: the anchors are fractions of the parent, 0 to 1"},
    {"BoardTooLargeToLayOut", "prefabs/ui/league_board.json",
     [](json& d) { test::ContentCopy::Component(d, "RectTransform")["m_SizeDelta"][1] = 1e9; },
     "RectTransform.m_SizeDelta: more than 100000 units"},
    {"NoMatchFlow", "scenes/Game.json", [](json& d) { Child(d["roots"][3], "GameManager") = json::object(); },
     "the scene has no Match (the match flow): the game would stop there"},
    {"NoRoundSetupScreen", "scenes/Game.json",
     [](json& d) {
         // The canvas is taken by its place among the roots, as GameManager's parent is with index
         // 3, so reordering the roots of Game.json means changing these indexes.
         json& canvas = d["roots"][4]["children"];
         // The screen must be among these children, because erase needs a real element and not
         // end(); unlike Child, nothing here reports a missing name.
         canvas.erase(std::find_if(canvas.begin(), canvas.end(),
                                   [](const json& n) { return n.value("name", "") == "RoundSetupView"; }));
     },
     "the scene has no RoundSetupView (the buy and fight buttons): the game would stop there"},
    {"TemplateSetToNothing", "prefabs/ui/upgrade_panel.json",
     [](json& d) { test::ContentCopy::Component(d, "PanelUI_Upgrade")["m_WeaponBlockUIPrefab"] = ""; },
     "PanelUI_Upgrade.m_WeaponBlockUIPrefab: must name the weapon card template"},
    {"TemplateLeftOut", "prefabs/ui/weapon_block.json",
     [](json& d) { test::ContentCopy::Component(d, "WeaponBlockUI").erase("m_WeaponUIPrefab"); },
     "WeaponBlockUI.m_WeaponUIPrefab: must name the weapon tile template"},
    {"TemplateOfTheWrongKind", "prefabs/ui/weapon_slot.json",
     [](json& d) {
         // The reference leads to a prefab that exists, so what is caught is its root lacking a
         // WeaponUI, not a missing file.
         test::ContentCopy::Component(d, "WeaponSlotUI")["m_WeaponUIPrefab"] = "@prefabs/ui/life_icon";
     },
     "WeaponSlotUI.m_WeaponUIPrefab: the prefab content/prefabs/ui/life_icon.json has no WeaponUI on its "
     "root"},
    {"SlotOffScreen", "prefabs/shop/ChoiceBoard.json",
     [](json& d) { Child(Child(d, "Slots"), "Slot1")["position"][0] = 1e9; },
     "m_Slots[1]: the slot is off the screen while the shop is up"},
    {"BuyButtonBelowTheScreen", "scenes/Game.json",
     [](json& d) {
         json& buy = Child(Child(Child(d["roots"][4], "RoundSetupView"), "Buttons"), "Buy");
         // The expected rectangle, x 40 to 500 and y -400 to -250, starts at this position and is
         // 460 by 150, so even its top edge is outside the screen's 0 to 1920.
         test::ContentCopy::Component(buy, "RectTransform")["m_AnchoredPosition"] = {40, -400};
     },
     "RoundSetupView.m_BuyButton: the buy button lies off the screen: laid out at x 40 to 500, y -400 to "
     "-250 "
     "on a screen of 1080 x 1920"},
    {"ValidationButtonPastTheRightEdge", "prefabs/ui/TutoView.json",
     [](json& d) {
         json& button = Child(Child(d, "SpeechBox"), "Validation");
         test::ContentCopy::Component(button, "RectTransform")["m_AnchoredPosition"][0] = 5000;
     },
     "TutoView.m_ValidationButton: the validation button lies off the screen"},
    {"TruckPlacesTheGridOffScreen", "scenes/Game.json",
     [](json& d) {
         // The cells start about 2.59 units left of the truck, hence -40.6 gives the -43.19 in the
         // line. The fault is filed under the scene, which sets the position, though the cells
         // come from the truck's prefab.
         test::ContentCopy::Component(Child(d["roots"][3], "GameManager"),
                                      "GameManager")["m_PlayerTruckPos"] = {-40.6, 0, 0};
     },
     "GameManager.m_PlayerTruckPos: the player's grid is off the screen while the shop is up: its cells "
     "(content/prefabs/trucks/PlayerTruck.json) run from (-43.19"},
    {"ChestWithoutItsOpenButton", "prefabs/ui/ChestOpeningView.json",
     [](json& d) { test::ContentCopy::Component(d, "ChestOpeningView").erase("m_OpenButton"); },
     "ChestOpeningView.m_OpenButton: must name the open button"},
    {"MaskWithoutItsRectangle", "prefabs/ui/tuto_mask.json",
     [](json& d) {
         // Bound by reference so that the erase reaches the document itself.
         auto& components = d["components"];
         components.erase(std::find_if(components.begin(), components.end(),
                                       [](const json& c) { return c.value("type", "") == "RectTransform"; }));
     },
     "TutoMask:TutoMask: the mask's node needs a RectTransform"},
    {"MaskWithoutImages", "prefabs/ui/tuto_mask.json",
     [](json& d) { test::ContentCopy::Component(d, "TutoMask")["m_Images"] = json::array(); },
     "TutoMask.m_Images: must name an Image, the part of the mask a tap lands on"},
    {"ChestScreenWithoutItsComponents", "prefabs/ui/ChestOpeningView.json",
     [](json& d) { d["components"] = json::array(); },
     "named after the component class \"ChestOpeningView\" but its root carries none"},
};

// The case name becomes the end of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlayableContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
