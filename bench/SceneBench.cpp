// Per-frame engine overhead: updates over many components and many waiting sequences.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace {

class Spinner : public platform::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 0.5f; }
};

class Waiter : public platform::Component {
public:
    platform::Sequence WaitLong() {
        while (true) {
            co_await platform::Seconds(1000.0f);
        }
    }
};

platform::WorldOptions Options() {
    platform::WorldOptions o;
    o.logToConsole = false;
    return o;
}

void BM_Update10kComponents(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.scene().CreateNode("n")->AddComponent<Spinner>();
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Update10kComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Waiting10kSequences(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    platform::Node* node = world.scene().CreateNode("waiters");
    auto* waiter = node->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        waiter->StartSequence(waiter->WaitLong());
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Waiting10kSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

platform::WorldOptions ShippedContent() {
    platform::WorldOptions o = Options();
    o.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
    return o;
}

// Building the whole Game scene from content (its assets already loaded by the first build).
void BM_BuildGameScene(benchmark::State& state) {
    platform::World world(ShippedContent());
    world.LoadSceneNow("Game");
    for (auto _ : state) {
        world.LoadSceneNow("Game");
    }
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

// Heap in use after N reloads of the Game scene, against after the first: it should stay flat.
void BM_HeapAcrossReloads(benchmark::State& state) {
    for (auto _ : state) {
        platform::World world(ShippedContent());
        world.LoadSceneNow("Game");
        world.Step(1.0f / 60.0f);
        const int kReloads = static_cast<int>(state.range(0));
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < kReloads; ++i) {
            world.LoadScene("Game");
            world.Step(1.0f / 60.0f);
            // Each match start logs a line; the capture is bounded but would hide the scene's own figure.
            world.logger().ClearCaptured();
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_growth_kB"] =
            (static_cast<double>(after) - static_cast<double>(before)) / 1024.0;
    }
}
BENCHMARK(BM_HeapAcrossReloads)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
