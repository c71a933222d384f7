/*
 * Drives LoadingView through a whole matchmaking reveal on a small screen built from JSON strings,
 * with no shipped content involved. The string helpers produce the screen, while the fixture
 * writes two weapon files and a tile prefab to a temporary folder, then creates a world that reads
 * from it. The test stops game time, starts the sequence and steps through it, checking labels,
 * visibility and card positions between steps. Content has to be on disk before the world exists,
 * and the screen is built last.
 */
#include "ui/LoadingView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/WeaponData.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/LoadingWeaponUI.h"

namespace game {
namespace {

constexpr const char* kTile = R"({"name": "Tile", "components": [{"type": "RectTransform"},
    {"type": "LoadingWeaponUI", "m_LevelText": "Level:Text"}],
    "children": [{"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// One side's card; the curve overshoots and ends at 0.5, so only the slide's own end puts it in place.
std::string Card(const std::string& _Name, float _From, float _To) {
    // Component references are paths from the built root, so they begin with Loading/ even though
    // LoadingView sits on that very node. They must match the names CardNode gives its children.
    const std::string p = "Loading/" + _Name;
    // A plain blend from -800 to 0 by the curve's last value, 0.5, would leave the card at -400.
    // Reaching 0 therefore shows that the end position is set separately.
    return R"({"m_Container": ")" + p + R"(:RectTransform", "m_InfoContainer": ")" + p +
           R"(/Info", "m_PseudoText": ")" + p + R"(/Info/Pseudo:Text", "m_LevelText": ")" + p +
           R"(/Info/Level:Text", "m_WeaponContainer": ")" + p + R"(/Info/Weapons", "m_WaitingContainer": ")" +
           p + R"(/Waiting", "m_XPosRange": [)" + std::to_string(_From) + "," + std::to_string(_To) +
           R"(], "m_XPosDuration": 0.5, "m_XPosCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 0.5}]})";
}

std::string CardNode(const std::string& _Name) {
    return R"({"name": ")" + _Name + R"(", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Info", "children": [
            {"name": "Pseudo", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Weapons", "components": [{"type": "RectTransform"}]}]},
        {"name": "Waiting"}]})";
}

// Both delay ranges have equal ends, [1, 1], which leaves no spread in the reveal times and lets
// the test check fixed moments.
std::string Screen() {
    return R"({"name": "Root", "children": [
        {"name": "Managers", "components": [{"type": "SaveManager"}]},
        {"name": "Loading", "components": [{"type": "RectTransform"},
            {"type": "LoadingView", "m_Group": "Loading:CanvasGroup", "m_StartDelay": 2,
             "m_HeaderContainer": "Loading/Header", "m_LoadingWeaponUIPrefab": "@prefabs/tile",
             "m_PlayerDelayRange": [1, 1], "m_EnemyDelayRange": [1, 1],
             "m_PlayerContainer": )" +
           Card("Player", -800, 0) + R"(, "m_EnemyContainer": )" + Card("Enemy", 800, 0) + R"(},
            {"type": "CanvasGroup"}],
         "children": [{"name": "Header"}, )" +
           CardNode("Player") + "," + CardNode("Enemy") + "]}]}";
}

class LoadingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto content = m_Temp / "content";
        std::filesystem::create_directories(content / "Weapons");
        std::filesystem::create_directories(content / "prefabs");
        for (const char* key : {"gun", "saw"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything can load it.
            std::ofstream(content / "Weapons" / (std::string(key) + ".json")) << nlohmann::json{
                {"type", "WeaponData"},
                {"m_Key", key},
                {"m_UnlockAtStart", true},
                {"m_MaxLevel", 10}}.dump();
        }
        std::ofstream(content / "prefabs/tile.json") << kTile;
        m_World = std::make_unique<test::TestWorld>(test::TestWorld::Options{.contentDir = content});
        // Only saw gets a stored level; gun stays without one, which covers the default as well.
        m_World->world().store().SetInt("saw_Level", 3);
        platform::Node* top = m_World->Build(Screen());
        ASSERT_NE(top, nullptr);
        root = top->Find("Loading");
        view = root->GetComponent<LoadingView>();
    }

    WeaponData* Weapon(const char* _Key) {
        return m_World->world().resources().Load<WeaponData>(std::string("Weapons/") + _Key);
    }
    std::string Label(const std::string& _Path) const {
        return root->Find(_Path)->GetComponent<platform::Text>()->text();
    }
    bool On(const char* _Path) const { return root->Find(_Path)->activeSelf(); }
    float X(const char* _Path) const {
        return root->Find(_Path)->GetComponent<platform::RectTransform>()->anchoredPosition().x;
    }

    // Declared before the world, so it is destroyed after it and the content folder outlives its
    // reader.
    test::TempDir m_Temp;
    std::unique_ptr<test::TestWorld> m_World;
    // Both pointers refer into the scene held by m_World and own nothing.
    platform::Node* root = nullptr;
    LoadingView* view = nullptr;
};

// With one second for each reveal and two before the start, the callback comes after four seconds of
// real time, with the game's time stopped.
TEST_F(LoadingViewTest, RevealsOnRealTimeAndCallsBackOnce) {
    m_World->world().time().SetScale(0.0f);
    int calls = 0;
    view->Show();
    view->Play("Me", 4, {Weapon("gun"), Weapon("saw")}, "Them", 0, {}, [&calls] { ++calls; });
    EXPECT_EQ(Label("Player/Info/Pseudo"), "Me");
    EXPECT_EQ(Label("Player/Info/Level"), "5");
    EXPECT_EQ(Label("Enemy/Info/Level"), "1");
    EXPECT_TRUE(On("Header"));
    EXPECT_FALSE(On("Player/Info"));
    EXPECT_TRUE(On("Player/Waiting"));
    // One tile per deck weapon with the weapon's stored level; an empty deck has none.
    const platform::Node* tiles = root->Find("Player/Info/Weapons");
    ASSERT_EQ(tiles->childCount(), 2u);
    // Levels are stored from 0 and shown from 1: gun has no entry and reads 1, saw has 3 and reads
    // 4.
    EXPECT_EQ(tiles->children()[0]->GetComponent<LoadingWeaponUI>()->GetLevelText(), "1");
    EXPECT_EQ(tiles->children()[1]->GetComponent<LoadingWeaponUI>()->GetLevelText(), "4");
    EXPECT_EQ(root->Find("Enemy/Info/Weapons")->childCount(), 0u);

    // Running total 0.9 s, just short of the first reveal at 1 s; the next step passes it at 1.1
    // s.
    m_World->StepSeconds(0.9f);
    EXPECT_FALSE(On("Player/Info"));
    m_World->StepSeconds(0.2f);
    EXPECT_TRUE(On("Player/Info"));
    EXPECT_FALSE(On("Player/Waiting"));
    EXPECT_TRUE(On("Header"));
    // About 0.1 s into the 0.5 s slide, the card is still well left of its target.
    EXPECT_LT(X("Player"), -300.0f);

    // Now at 2.1 s, past the second reveal.
    m_World->StepSeconds(1.0f);
    EXPECT_FALSE(On("Header"));
    EXPECT_TRUE(On("Enemy/Info"));
    // The slide is over and ends on its target although the curve stops halfway.
    EXPECT_FLOAT_EQ(X("Player"), 0.0f);

    // At 3.9 s the callback is still due; the next step, to 4.2 s, crosses the 4 s mark.
    m_World->StepSeconds(1.8f);
    EXPECT_EQ(calls, 0);
    m_World->StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(X("Enemy"), 0.0f);
    // Two more seconds would expose a repeated callback, which is why calls is a counter and not a
    // flag.
    m_World->StepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
