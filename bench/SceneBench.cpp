// Per-frame engine overhead: updates over many components and many waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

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
