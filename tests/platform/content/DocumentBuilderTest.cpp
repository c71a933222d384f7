/*
 * Checks that references held in lists land in the right slots when an outer document overrides a
 * component of an instanced prefab. Each table row supplies the override's fields. The test writes
 * the prefab to temporary content, splices the fields into an outer document, builds that into a
 * scene and prints the resulting references as one string of tags. Comparing that string with the
 * row's text checks order, length and empty references together.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentTestClasses.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace contenttest;

namespace {

// The instanced prefab: a list of three references and a record holding a reference and a list of them.
const char* const kListPrefab = R"({"name": "P",
  "components": [{"type": "CtTarget", "m_List": ["A", "B", "C"],
                  "m_Links": [{"m_Target": "A", "m_More": ["A", "B"]}]}],
  "children": [{"name": "A", "components": [{"type": "CtTarget", "m_Tag": "A"}]},
               {"name": "B", "components": [{"type": "CtTarget", "m_Tag": "B"}]},
               {"name": "C", "components": [{"type": "CtTarget", "m_Tag": "C"}]},
               {"name": "D", "components": [{"type": "CtTarget", "m_Tag": "D"}]}]})";

// The fields text is pasted into a JSON object as it stands, so it must hold comma-separated
// members with no comma at either end; an empty text means the instance overrides nothing but
// names the class.
struct ListOverrideCase {
    const char* name;
    const char* fields;    // the instance's CtTarget override, in the outer document
    const char* expected;  // m_List by tag ("-" for none), then each link as target:more,more
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const ListOverrideCase& c, std::ostream* os) {
    *os << c.name;
}

std::string TagOf(const platform::Node* node) {
    const auto* target = node != nullptr ? node->GetComponent<CtTarget>() : nullptr;
    return target != nullptr ? target->m_Tag : "-";
}

class ListOverrideTest : public ::testing::TestWithParam<ListOverrideCase> {};

// References wait for the whole tree before they are resolved; an instance's override may meanwhile
// resize the list they sit in. Each reference must land where the final list has it.
TEST_P(ListOverrideTest, ResolvesIntoTheListAsOverridden) {
    const ListOverrideCase& c = GetParam();
    const test::TempContent content(test::TempContent::Files{{"prefabs/p.json", kListPrefab}});
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    auto& resources = tw.world().resources();
    // The comma goes in only when there are fields, because a trailing comma after the type would
    // make the JSON invalid.
    const std::string outer = R"({"name": "O", "children": [{"instance": "@prefabs/p",
        "components": [{"type": "CtTarget")" +
                              std::string(*c.fields != '\0' ? ", " : "") + c.fields + "}]}]}";
    platform::Node* root =
        platform::InstantiateDocument(nlohmann::json::parse(outer), tw.scene(), resources, nullptr, "outer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(resources.errors().Text(), "");
    // The outer document gives the instance no name, so it is found under the prefab root's own
    // name, P.
    const auto* target = root->Find("P")->GetComponent<CtTarget>();
    std::string got;
    for (const auto& ref : target->m_List) {
        got += (got.empty() ? "" : " ") + (ref ? ref->m_Tag : std::string("-"));
    }
    got += " |";
    for (const CtLink& link : target->m_Links) {
        got += " " + TagOf(link.m_Target.get()) + ":";
        for (std::size_t i = 0; i < link.m_More.size(); ++i) {
            got += (i == 0 ? "" : ",") + TagOf(link.m_More[i].get());
        }
    }
    EXPECT_EQ(got, c.expected);
}

// Override paths start at the outer root, hence "P/A", while the prefab's own paths start at P,
// hence "A". In AddsRecords the first record sets just its target and keeps the prefab's inner
// list, giving "B:A,B"; the third is new and empty, giving "-:".
const ListOverrideCase kListOverrideCases[] = {
    {"LeftAlone", "", "A B C | A:A,B"},
    {"Grows", R"("m_List": ["P/A", "P/B", "P/C", "P/D"])", "A B C D | A:A,B"},
    {"GrowsPastTwice", R"("m_List": ["P/D", "P/C", "P/B", "P/A", "P/D", "P/C", "P/B", "P/A", "P/D"])",
     "D C B A D C B A D | A:A,B"},
    {"Shrinks", R"("m_List": ["P/C"])", "C | A:A,B"},
    {"Empties", R"("m_List": [])", " | A:A,B"},
    {"ClearsEntries", R"("m_List": ["P/A", "", null])", "A - - | A:A,B"},
    {"GrowsInsideARecord", R"("m_Links": [{"m_More": ["P/D", "P/C", "P/B", "P/A"]}])", "A B C | A:D,C,B,A"},
    {"AddsRecords", R"("m_Links": [{"m_Target": "P/B"}, {"m_Target": "P/D", "m_More": ["P/C"]}, {}])",
     "A B C | B:A,B D:C -:"},
    {"ShrinksInsideARecord", R"("m_Links": [{"m_Target": null, "m_More": ["P/D"]}])", "A B C | -:D"},
    {"DropsRecords", R"("m_Links": [])", "A B C |"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListOverrideTest, ::testing::ValuesIn(kListOverrideCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
