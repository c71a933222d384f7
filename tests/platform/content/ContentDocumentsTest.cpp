#include "platform/content/ContentDocuments.h"

#include <gtest/gtest.h>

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

}  // namespace
