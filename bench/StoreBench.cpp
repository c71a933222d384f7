// The cost of a save point on the main thread: one transaction with full sync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

// Times setting 1, 20 or 200 integer keys and saving them to a store in a temporary folder, made
// for the run and removed afterwards.
void BM_StoreSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rigrumble-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        // The inner scope destroys the store before its folder is removed.
        platform::KeyValueStore store(dir / "save.db");
        const int changed = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            // A new value each round, so each key differs from the last save.
            ++round;
            for (int i = 0; i < changed; ++i) {
                store.SetInt("Key" + std::to_string(i), round);
            }
            benchmark::DoNotOptimize(store.Save());
        }
        state.SetItemsProcessed(state.iterations() * changed);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSave)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
