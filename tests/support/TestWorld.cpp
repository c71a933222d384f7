/*
 * Sets up a World on a chosen content and data folder and drives it frame by frame for tests.
 * Build and Instantiate put nodes in its scene, reporting bad input as a test failure and a null
 * result. The pointer helpers only inject input, so Drag and Click step the world after each
 * injection to let it take effect.
 */
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace test {

std::filesystem::path ContentDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "content";
}
std::filesystem::path FixturesDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "tests" / "fixtures";
}

TestWorld::TestWorld(Options options) {
    platform::WorldOptions wo;
    wo.contentDir = options.contentDir;
    // Without a folder from the caller, the data goes to the TempDir member, which is removed when
    // this object dies; a folder given by the caller stays.
    m_DataDirPath = options.dataDir.empty() ? m_DataDir.path() : options.dataDir;
    wo.dataDir = m_DataDirPath;
    wo.seed = options.seed;
    wo.logToConsole = false;
    m_World = std::make_unique<platform::World>(std::move(wo));
}

platform::Node* TestWorld::Build(std::string_view json, platform::Node* parent) {
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        ADD_FAILURE() << "TestWorld::Build: the snippet is not JSON";
        return nullptr;
    }
    return platform::InstantiateDocument(document, scene(), m_World->resources(), parent, "(test snippet)");
}

platform::Node* TestWorld::Instantiate(std::string_view prefabPath, platform::Node* parent) {
    const platform::Prefab* prefab = m_World->resources().LoadPrefab(prefabPath);
    if (prefab == nullptr) {
        ADD_FAILURE() << "TestWorld::Instantiate: no prefab at " << prefabPath;
        return nullptr;
    }
    return platform::Instantiate(prefab, scene(), parent);
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        m_World->Step(delta);
    }
}

void TestWorld::StepSeconds(float seconds, float delta) {
    // The microsecond taken off absorbs rounding: half a second at 1/60 is 30 frames, and a sum
    // landing a hair short must not cost a 31st.
    const double end = m_World->time().realNow() + seconds - 1e-6;
    while (m_World->time().realNow() < end) {
        m_World->Step(delta);
    }
}

void TestWorld::PointerDown(platform::Vec2 screen) {
    m_World->input().InjectPointerDown(screen);
}
void TestWorld::PointerMove(platform::Vec2 screen) {
    m_World->input().InjectPointerMove(screen);
}
void TestWorld::PointerUp(platform::Vec2 screen) {
    m_World->input().InjectPointerUp(screen);
}

void TestWorld::Drag(platform::Vec2 from, platform::Vec2 to, int moveFrames) {
    PointerDown(from);
    Step();
    // With five moves `t` runs 0.2, 0.4 and so on to 1, so the last move already lies on `to`
    // before the release; the whole drag takes seven frames.
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    PointerUp(to);
    Step();
}

platform::Vec2 TestWorld::ScreenOf(platform::Vec3 world) const {
    const platform::Camera* camera = platform::Camera::MainOf(*m_World);
    if (camera == nullptr) {
        ADD_FAILURE() << "TestWorld: no main camera to map a world position to the screen";
        return {};
    }
    return camera->WorldToScreenPoint(world).xy();
}

void TestWorld::Click(platform::Vec2 screen) {
    PointerDown(screen);
    Step();
    PointerUp(screen);
    Step();
}

}  // namespace test
