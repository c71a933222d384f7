/*
 * Checks how assets are found, shared and refused when loaded by path. Each test makes a world
 * over the same fixture folder and works through that world's resources, which keep the loaded
 * assets and collect errors. Results are often compared by pointer, because within one world an
 * asset is a single object reached from direct loads, folder loads and other assets' fields.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentTestClasses.h"
#include "platform/content/Resources.h"
#include "support/TestWorld.h"

using namespace contenttest;

namespace {

test::TestWorld::Options Fixtures() {
    return {test::FixturesDir() / "content"};
}

// The folder holds four assets, one of them a CtLeague. Asking for CtItem skips that one without
// an error, while asking for the base class returns all four.
TEST(ResourcesTest, LoadAllIsInFileNameOrderAndFiltersByClass) {
    test::TestWorld tw(Fixtures());
    auto& resources = tw.world().resources();
    std::vector<std::string> names;
    for (const CtItem* item : resources.LoadAll<CtItem>("Gear")) {
        names.push_back(item->m_Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sword", "Bow", "Axe"}));

    std::vector<std::string> paths;
    for (const platform::DataAsset* asset : resources.LoadAll<platform::DataAsset>("Gear")) {
        paths.push_back(asset->path());
    }
    // The order is that of the file names, not of the m_Name values, which would put Axe first.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Gear/01_sword", "Gear/02_bow", "Gear/05_bronze", "Gear/10_axe"}));
    EXPECT_EQ(resources.Load<CtLeague>("Gear/05_bronze")->name(), "05_bronze");
    EXPECT_TRUE(resources.errors().empty());
}

TEST(ResourcesTest, AnAssetIsLoadedOncePerWorldAndShared) {
    test::TestWorld tw(Fixtures());
    auto& resources = tw.world().resources();
    CtItem* bow = resources.Load<CtItem>("Gear/02_bow");
    ASSERT_NE(bow, nullptr);
    // This field is not declared to the content, so it serves as a marker: reading 3 through
    // another lookup proves that it reached the same object.
    bow->m_RuntimeLevel = 3;
    EXPECT_EQ(resources.Load<CtItem>("@Gear/02_bow"), bow);  // the field spelling finds the same asset
    EXPECT_EQ(resources.LoadAll<CtItem>("Gear")[1]->m_RuntimeLevel, 3);
    // Asset fields point at the shared instance too.
    EXPECT_EQ(bow->m_Upgrade, resources.Load<CtItem>("Gear/10_axe"));
    EXPECT_EQ(bow->m_Upgrade->m_Currency, CtCurrency::InLevel);

    // Another World has its own.
    test::TestWorld other(Fixtures());
    // The same file in a second world gives a separate object, so the marker is still at its
    // default.
    EXPECT_EQ(other.world().resources().Load<CtItem>("Gear/02_bow")->m_RuntimeLevel, 0);
}

TEST(ResourcesTest, FieldsOfADataAssetLoad) {
    test::TestWorld tw(Fixtures());
    auto& resources = tw.world().resources();
    const CtItem* sword = resources.Load<CtItem>("Gear/01_sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->m_Price, 100);
    ASSERT_EQ(sword->m_Stats.size(), 2u);
    EXPECT_FLOAT_EQ(sword->m_Stats[0].m_BaseValue, 12.5f);
    // The class starts this list as {1}; the loaded values replace that default instead of being
    // appended to it.
    EXPECT_EQ(sword->m_SellPrices, (std::vector<int>{10, 20}));
    EXPECT_EQ(sword->m_Currency, CtCurrency::Soft);
    EXPECT_NE(sword->m_Icon, nullptr);
    EXPECT_EQ(sword->m_Bullet, resources.LoadPrefab("prefabs/bullets/arrow"));
    EXPECT_EQ(resources.PathOf(sword->m_Icon), "sprites/icons/coin.svg");
    EXPECT_TRUE(resources.errors().empty());
}

TEST(ResourcesTest, PathsStayInsideTheContentFolder) {
    test::TestWorld tw(Fixtures());
    auto& resources = tw.world().resources();
    // The path would lead back to an existing fixture, yet it is refused for leaving the folder on
    // the way.
    EXPECT_EQ(resources.LoadAsset("../content/Gear/01_sword"), nullptr);
    EXPECT_EQ(resources.LoadPrefab("/etc/passwd"), nullptr);
    // Comparing the complete list shows that each refused path adds exactly one error, in call
    // order.
    EXPECT_EQ(
        resources.errors().lines(),
        (std::vector<std::string>{"\"../content/Gear/01_sword\" is not a path inside the content folder",
                                  "\"/etc/passwd\" is not a path inside the content folder"}));
    EXPECT_TRUE(tw.Logged("\"/etc/passwd\" is not a path inside the content folder"));
}

}  // namespace
