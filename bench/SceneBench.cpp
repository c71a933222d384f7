// Per-frame engine overhead: updates over many components and many waiting sequences.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>
#include "platform/scene/Coroutine.h"

#include "AutoplaySession.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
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
    // Far longer than any run of the benchmark: it never comes due.
    platform::Sequence WaitLong() {
        while (true) {
            co_await platform::Seconds(1.0e9f);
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

// A component that moves its own position each frame, against the same work on a plain array.
class Mover : public platform::Component {
public:
    platform::Vec3 position;
    platform::Vec3 velocity{1.0f, 2.0f, 0.0f};

protected:
    void Update() override { position += velocity * kStep; }

private:
    static constexpr float kStep = 1.0f / 60.0f;
};

// N movers on N nodes, stepped through a World frame.
void BM_MoverComponents(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.scene().CreateNode("n")->AddComponent<Mover>();
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoverComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The flat loop the movers are measured against: the same update over a contiguous array.
void BM_FlatMovers(benchmark::State& state) {
    struct Item {
        platform::Vec3 position;
        platform::Vec3 velocity{1.0f, 2.0f, 0.0f};
    };
    constexpr float kStep = 1.0f / 60.0f;
    std::vector<Item> items(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (Item& item : items) {
            item.position += item.velocity * kStep;
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlatMovers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Bullets: every frame 25 are made (a node, a component that moves it) and the 25 oldest of the 500 in
// flight are destroyed, while a searched class (the targets) keeps its index up to date.
class Target : public platform::Component {};

class Bullet : public platform::Component {
public:
    platform::Vec3 velocity{0.0f, 8.0f, 0.0f};

protected:
    void Update() override { node()->SetLocalPosition(node()->localPosition() + velocity * (1.0f / 60.0f)); }
};

void BM_BulletChurn(benchmark::State& state) {
    platform::World world(Options());
    platform::Scene& scene = world.scene();
    for (int i = 0; i < 200; ++i) {
        scene.CreateNode("target")->AddComponent<Target>();
    }
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Target>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Bullet>().size());
    std::vector<platform::Ref<platform::Node>> flying;
    constexpr int kInFlight = 500;
    constexpr int kPerFrame = 25;
    auto frame = [&] {
        for (int i = 0; i < kPerFrame; ++i) {
            flying.emplace_back(scene.CreateNode("bullet"));
            flying.back()->AddComponent<Bullet>();
        }
        if (flying.size() > kInFlight) {
            for (int i = 0; i < kPerFrame; ++i) {
                platform::Destroy(flying[static_cast<size_t>(i)].get());
            }
            flying.erase(flying.begin(), flying.begin() + kPerFrame);
        }
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 2 * kInFlight / kPerFrame; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(BM_BulletChurn)->Unit(benchmark::kMicrosecond);

// Sequences that wake every frame and count down, against a flat countdown over an array.
class Ticker : public platform::Component {
public:
    int fired = 0;
    platform::Sequence CountDown(int period) {
        int left = period;
        while (true) {
            co_await platform::NextFrame();
            if (--left == 0) {
                left = period;
                ++fired;
            }
        }
    }
};

void BM_SequencesEveryFrame(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    auto* ticker = world.scene().CreateNode("tickers")->AddComponent<Ticker>();
    for (int i = 0; i < count; ++i) {
        ticker->StartSequence(ticker->CountDown(7 + i % 5));
    }
    world.Step(1.0f / 60.0f);
    size_t resumed = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        resumed += world.sequences().resumedLastFrame();
    }
    benchmark::DoNotOptimize(ticker->fired);
    const double perFrame = static_cast<double>(resumed) / static_cast<double>(state.iterations());
    state.counters["sequences_resumed_per_frame"] = perFrame;
    if (resumed != static_cast<size_t>(count) * static_cast<size_t>(state.iterations())) {
        state.SkipWithError("the sequences did not all resume every frame");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SequencesEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FlatCountdown(benchmark::State& state) {
    struct Counter {
        int left;
        int period;
    };
    std::vector<Counter> counters;
    for (int i = 0; i < state.range(0); ++i) {
        counters.push_back({7 + i % 5, 7 + i % 5});
    }
    int fired = 0;
    for (auto _ : state) {
        for (Counter& c : counters) {
            if (--c.left == 0) {
                c.left = c.period;
                ++fired;
            }
        }
        benchmark::DoNotOptimize(counters.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlatCountdown)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor under any sequence built on coroutines: the same countdown in bare coroutines resumed from a
// plain array of handles, with no scheduler, no waits recorded and no owner.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return {platform::coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        platform::coro::suspend_always initial_suspend() noexcept { return {}; }
        platform::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    platform::coro::coroutine_handle<promise_type> handle;
};

BareCoroutine BareCountDown(int period, int& fired) {
    int left = period;
    while (true) {
        co_await platform::coro::suspend_always{};
        if (--left == 0) {
            left = period;
            ++fired;
        }
    }
}

void BM_BareCoroutineCountdown(benchmark::State& state) {
    int fired = 0;
    std::vector<platform::coro::coroutine_handle<>> handles;
    for (int i = 0; i < state.range(0); ++i) {
        handles.push_back(BareCountDown(7 + i % 5, fired).handle);
    }
    for (auto _ : state) {
        for (platform::coro::coroutine_handle<> h : handles) {
            h.resume();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
    for (platform::coro::coroutine_handle<> h : handles) {
        h.destroy();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareCoroutineCountdown)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Waiting10kSequences(benchmark::State& state) {
    platform::World world(Options());
    const int count = static_cast<int>(state.range(0));
    platform::Node* node = world.scene().CreateNode("waiters");
    auto* waiter = node->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        waiter->StartSequence(waiter->WaitLong());
    }
    world.Step(1.0f / 60.0f);
    size_t resumed = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        resumed += world.sequences().resumedLastFrame();
    }
    const size_t waiting = world.sequences().RunningCount();
    state.counters["sequences_waiting"] = static_cast<double>(waiting);
    state.counters["sequences_resumed_per_frame"] =
        static_cast<double>(resumed) / static_cast<double>(state.iterations());
    if (waiting != static_cast<size_t>(count) || resumed != 0) {
        state.SkipWithError("the sequences were not all waiting, or some resumed");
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

// A headless frame of a running match (the second one, from its first round, as the bot plays it:
// AutoplaySession) with its sound mixed after each step, as the sound card's thread or --audio-out takes
// it: 800 samples of the voices and the music stream a frame. It fails, beside the session's own errors
// (a stopped clock, frames not in a round), when no music plays.
void BM_HeadlessMatchFrameWithMix(benchmark::State& state) {
    const std::unique_ptr<AutoplaySession> session = AutoplaySession::Boot(state, 7);
    if (!session || !session->ReachRunningMatch(state)) {
        return;
    }
    platform::World& world = session->world();
    std::vector<float> mix;
    double voices = 0.0;
    const std::int64_t startsBefore = world.audio().mixer().starts();
    for (auto _ : state) {
        if (!session->Frame(state)) {
            break;
        }
        world.audio().Render(mix, platform::Audio::kSampleRate / 60);
        state.PauseTiming();
        session->NoteFrame();
        voices += world.audio().mixer().ActiveVoices();
        state.ResumeTiming();
    }
    state.counters["voices"] = voices / static_cast<double>(state.iterations());
    state.counters["sounds_per_s"] = static_cast<double>(world.audio().mixer().starts() - startsBefore) *
                                     60.0 / static_cast<double>(state.iterations());
    state.counters["music"] = world.audio().mixer().music() != nullptr ? 1.0 : 0.0;
    session->Report(state);
    if (world.audio().mixer().music() == nullptr) {
        state.SkipWithError("no music playing");
    }
}
BENCHMARK(BM_HeadlessMatchFrameWithMix)->Iterations(3600)->Unit(benchmark::kMicrosecond);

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
