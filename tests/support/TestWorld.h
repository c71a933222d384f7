#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "support/TempDir.h"

namespace test {

// The content shipped with the game, and the fixtures of the tests.
std::filesystem::path ContentDir();
std::filesystem::path FixturesDir();

// A World for tests: no renderer, a fresh temporary data folder (removed afterwards), captured log
// lines, a seeded random and a fixed step of 1/60 s.
class TestWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    struct Options {
        std::filesystem::path contentDir = ContentDir();
        uint32_t seed = 1234u;
        // A data folder to use and keep (another run on the same save); a fresh temporary one when empty.
        std::filesystem::path dataDir;
    };

    TestWorld() : TestWorld(Options{}) {}
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::World& world() const { return *m_World; }
    platform::Scene& scene() { return m_World->scene(); }
    const std::filesystem::path& dataDir() const { return m_DataDirPath; }

    platform::Node* CreateNode(std::string name, platform::Node* parent = nullptr) {
        return scene().CreateNode(std::move(name), parent);
    }

    // Builds nodes from a JSON node document (the prefab format) under `parent`, woken like a prefab.
    platform::Node* Build(std::string_view json, platform::Node* parent = nullptr);
    // Instantiates the prefab at this content path ("prefabs/grid/cell").
    platform::Node* Instantiate(std::string_view prefabPath, platform::Node* parent = nullptr);
    // Loads content/scenes/<name>.json now.
    bool LoadScene(const std::string& name) { return m_World->LoadSceneNow(name); }

    void Step(int frames = 1, float delta = kStep);
    // Steps fixed frames until at least this much unscaled time has passed.
    void StepSeconds(float seconds, float delta = kStep);

    // Pointer at screen positions (pixels, origin bottom-left): each call takes effect on the next frame.
    void PointerDown(platform::Vec2 screen);
    void PointerMove(platform::Vec2 screen);
    void PointerUp(platform::Vec2 screen);
    // Press, move in a few frames, release: a whole drag, stepped.
    void Drag(platform::Vec2 from, platform::Vec2 to, int moveFrames = 5);
    void Click(platform::Vec2 screen);
    // The screen point of a world position through the main camera (to press on a piece or a cell).
    platform::Vec2 ScreenOf(platform::Vec3 world) const;
    void PointerDownAt(platform::Vec3 world) { PointerDown(ScreenOf(world)); }
    void PointerMoveTo(platform::Vec3 world) { PointerMove(ScreenOf(world)); }
    void PointerUpAt(platform::Vec3 world) { PointerUp(ScreenOf(world)); }
    void DragWorld(platform::Vec3 from, platform::Vec3 to, int moveFrames = 5) {
        Drag(ScreenOf(from), ScreenOf(to), moveFrames);
    }

    // Captured log lines.
    bool Logged(std::string_view text) const { return m_World->logger().Contains(text); }
    const std::vector<platform::Logger::LogLine>& logLines() const { return m_World->logger().captured(); }

private:
    TempDir m_DataDir;
    std::filesystem::path m_DataDirPath;
    std::unique_ptr<platform::World> m_World;
};

}  // namespace test
