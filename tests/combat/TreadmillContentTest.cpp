// What the content check says about a broken treadmill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/ContentCopy.h"

namespace game {
namespace {

using nlohmann::json;

// Both stages edit the same copy and the edits add up, so the second check runs on files the first
// stage already broke.
TEST(TreadmillContentTest, TheCheckNamesABrokenBeltAndItem) {
    const test::ContentCopy content;
    // The untouched copy must give no lines, so that every line found later comes from an edit.
    EXPECT_TRUE(content.CheckLines("treadmill").empty())
        << testing::PrintToString(content.CheckLines("treadmill"));
    content.Edit("prefabs/combat/treadmill.json", [](json& d) {
        // The bend's link goes, so N1 no longer leads to N2.
        json& bend = d["children"][0]["children"][1]["components"];
        // Erases by position: the link has to stay the bend's second component in the prefab.
        bend.erase(1);
    });
    content.Edit("prefabs/combat/treadmill_item.json",
                 [](json& d) { test::ContentCopy::Component(d, "NodeAgent")["m_Speed"] = 0; });
    std::vector<std::string> lines = content.CheckLines("treadmill");
    // Compared whole and in order, the belt's line before the item's; the index counts from zero,
    // so m_Path[1] is N1, where the missing link should start.
    const std::vector<std::string> expected = {
        "content/prefabs/combat/treadmill.json: Treadmill:PathSender.m_MovablePath.m_Path[1]: no link leads "
        "from "
        "\"Treadmill/Route/N1\" to the next point \"Treadmill/Route/N2\"",
        "content/prefabs/combat/treadmill_item.json: TreadmillItem:NodeAgent.m_Speed: must be positive "
        "(distance "
        "per second along the route)"};
    EXPECT_EQ(lines, expected);

    content.Edit("prefabs/combat/treadmill.json", [](json& d) {
        // The braces make a one-element array; with no next point, the missing link is no longer
        // reported.
        test::ContentCopy::Component(d, "PathSender")["m_MovablePath"]["m_Path"] = {"Route/N0:Node"};
    });
    // The longer filter leaves out treadmill_item.json, whose speed is still 0.
    lines = content.CheckLines("combat/treadmill.json");
    EXPECT_EQ(lines,
              std::vector<std::string>{"content/prefabs/combat/treadmill.json: "
                                       "Treadmill:PathSender.m_MovablePath.m_Path: must list at least two "
                                       "route points"});
}

}  // namespace
}  // namespace game
