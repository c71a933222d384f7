#include "platform/content/ContentDocuments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentCheck.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/scene/World.h"
#include "support/TempContent.h"

namespace {

platform::WorldOptions Options(const test::TempContent& content,
                               std::shared_ptr<platform::ContentDocuments> documents) {
    platform::WorldOptions o;
    o.contentDir = content.dir();
    o.documents = std::move(documents);
    o.logToConsole = false;
    return o;
}

std::string PrefabName(platform::World& world) {
    const platform::Prefab* prefab = world.resources().LoadPrefab("prefabs/box");
    return prefab != nullptr ? prefab->document().value("name", "") : "(none)";
}

// The check reads every file once; a World given its documents builds from them without reading a file
// again (a file changed on disk since is not seen), reports the same problems, and reads anew once the
// documents are cleared.
TEST(ContentDocumentsTest, TheWorldBuildsFromWhatTheCheckParsed) {
    test::TempContent content({{"prefabs/box.json", R"({"name": "Box"})"}, {"Gear/bad.json", "{"}});
    auto documents = std::make_shared<platform::ContentDocuments>();
    const platform::ContentErrors errors = platform::CheckContent(content.dir(), {}, documents);
    ASSERT_EQ(errors.size(), 1u);
    const std::string badLine = errors.lines().front();
    EXPECT_NE(badLine.find("content/Gear/bad.json"), std::string::npos) << badLine;

    content.Write("prefabs/box.json", R"({"name": "Changed"})");
    {
        platform::World world(Options(content, documents));
        EXPECT_EQ(PrefabName(world), "Box");
        EXPECT_EQ(world.resources().LoadAsset("Gear/bad"), nullptr);
        ASSERT_EQ(world.resources().errors().size(), 1u);
        EXPECT_EQ(world.resources().errors().lines().front(), badLine);
    }
    {
        platform::World own(Options(content, nullptr));
        EXPECT_EQ(PrefabName(own), "Changed");
    }
    documents->Clear();
    platform::World reread(Options(content, documents));
    EXPECT_EQ(PrefabName(reread), "Changed");
}

// Content the check finds sound hands its loaded prefabs on: the World plays the very prefab the check
// built (a file removed since is still there). Content with a problem hands nothing on.
TEST(ContentDocumentsTest, TheWorldPlaysWhatTheCheckLoadedOnlyWhenItIsSound) {
    test::TempContent content(test::TempContent::Files{{"prefabs/box.json", R"({"name": "Box"})"}});
    std::shared_ptr<platform::Resources> loaded;
    ASSERT_TRUE(platform::CheckContent(content.dir(), {}, nullptr, {}, &loaded).empty());
    ASSERT_NE(loaded, nullptr);
    const platform::Prefab* checked = loaded->LoadPrefab("prefabs/box");
    ASSERT_NE(checked, nullptr);
    std::filesystem::remove(content.dir() / "prefabs/box.json");
    platform::WorldOptions options = Options(content, nullptr);
    options.resources = loaded;
    platform::World world(std::move(options));
    EXPECT_EQ(world.resources().LoadPrefab("prefabs/box"), checked);

    content.Write("Gear/bad.json", "{");
    std::shared_ptr<platform::Resources> refused;
    EXPECT_EQ(platform::CheckContent(content.dir(), {}, nullptr, {}, &refused).size(), 1u);
    EXPECT_EQ(refused, nullptr);
}

}  // namespace
