// What the content check says about a broken tutorial overlay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/ContentCopy.h"

namespace game {
namespace {

using nlohmann::json;

// Matches _Text anywhere inside a line, so a check line may carry more text around the message. An
// empty list gives false.
bool HasLine(const std::vector<std::string>& _Lines, const std::string& _Text) {
    for (const std::string& line : _Lines) {
        if (line.find(_Text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(TutoViewContentTest, TheCheckNamesWrongTemplatesAMissingPortraitAndAMissingPart) {
    const test::ContentCopy content;
    // The unedited copy yields no lines, so the four counted at the end come from the four edits
    // alone.
    EXPECT_TRUE(content.CheckLines("TutoView").empty());
    content.Edit("prefabs/ui/TutoView.json", [](json& d) {
        json& view = test::ContentCopy::Component(d, "TutoView");
        // This names a prefab that exists but has no TutoMask on its root, which is a different
        // error from the null references below.
        view["m_MaskPrefab"] = "@prefabs/ui/tuto_hand";
        view["m_TutoHandPrefab"] = nullptr;
        // Removes the second of three sprites, so the expected message reads 2 against 3.
        view["m_CharacterSprites"].erase(1);
        view["m_TutoText"] = nullptr;
    });
    const std::vector<std::string> lines = content.CheckLines("TutoView");
    EXPECT_TRUE(HasLine(
        lines, "m_MaskPrefab: the prefab content/prefabs/ui/tuto_hand.json has no TutoMask on its root"));
    EXPECT_TRUE(HasLine(lines, "m_TutoHandPrefab: must name the hand template"));
    EXPECT_TRUE(HasLine(lines, "m_CharacterSprites: has 2 sprites, but the character has 3 stances"));
    EXPECT_TRUE(HasLine(lines, "m_TutoText: must name the speech text"));
    EXPECT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace game
