#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <chrono>

namespace test {

std::filesystem::path ContentDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "content";
}
std::filesystem::path FixturesDir() {
    return std::filesystem::path(RR_SOURCE_DIR) / "tests" / "fixtures";
}

namespace {
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto dir =
        std::filesystem::temp_directory_path() / ("rigrumble-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TestWorld::TestWorld(Options options) : m_DataDir(MakeTempDir()), m_KeepDataDir(options.keepDataDir) {
    platform::WorldOptions wo;
    wo.contentDir = options.contentDir;
    wo.dataDir = m_DataDir;
    wo.seed = options.seed;
    wo.logToConsole = false;
    m_World = std::make_unique<platform::World>(std::move(wo));
}

TestWorld::~TestWorld() {
    m_World.reset();
    if (!m_KeepDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
    }
}

void TestWorld::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        m_World->Step(delta);
    }
}

void TestWorld::StepSeconds(float seconds, float delta) {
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
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    PointerUp(to);
    Step();
}

void TestWorld::Click(platform::Vec2 screen) {
    PointerDown(screen);
    Step();
    PointerUp(screen);
    Step();
}

}  // namespace test
