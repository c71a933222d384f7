// Ray casts against many box colliders: a ray should cost what it can hit, not every collider.
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {

platform::WorldOptions Options() {
    platform::WorldOptions o;
    o.logToConsole = false;
    return o;
}

// N unit boxes on a grid 1.5 apart (a board of cells), rays straight into the board at cell centres.
void BM_RaycastAmongColliders(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    const int columns = 25;
    for (int i = 0; i < count; ++i) {
        platform::Node* n = world.scene().CreateNode("cell");
        n->SetPosition(
            {static_cast<float>(i % columns) * 1.5f, static_cast<float>(i / columns) * 1.5f, 0.0f});
        n->AddComponent<platform::BoxCollider>();
    }
    world.Step(1.0f / 60.0f);
    int at = 0;
    int hits = 0;
    for (auto _ : state) {
        const int i = (at++ * 7919) % count;
        const platform::Ray ray({static_cast<float>(i % columns) * 1.5f + 0.2f,
                                 static_cast<float>(i / columns) * 1.5f - 0.1f, -10.0f},
                                {0.0f, 0.0f, 1.0f});
        platform::RaycastHit hit;
        hits += platform::Physics::Raycast(world.scene(), ray, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
