// A fight at its peak: a later match than the guided first one (whose guide stops the clock), played
// at time scale 1, three weapons a side, chains of ten or more pieces on the player's grid, the
// opponent's slots full of blocks, and at least the asked number of bullets in flight (400, or 2,400 to
// show that a bullet costs the same in a crowd) with their behaviours, damage and effects. The time of
// one simulated frame, per bullet, its heap allocations, and the same flights, damage and hit effects
// over plain arrays for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PeakFight.h"
#include "app/AutoplayRunner.h"
#include "combat/Bullet.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "match/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "progression/WeaponManager.h"

// Heap allocations of this thread, counted while a frame is measured: per thread, so that benchmarks
// that run Worlds on many threads do not all write one counter. GCC cannot see that these
// replacements pair malloc with free, and says so once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long long g_Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// This thread's processor time, in seconds: what a frame costs, whatever else the machine runs.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// By the bullets asked for: the peak frame and its bullets, measured in the first benchmark and
// compared in the second.
struct PeakFigures {
    double frameSeconds = 0.0;
    double bullets = 0.0;
    double particles = 0.0;  // of the hit effects, alive in a frame
    double trails = 0.0;     // bullets that draw a trail
};
std::map<long, PeakFigures> g_Peaks;
// The argument: the fewest bullets in flight the measure must hold on average.
void BM_PeakFightFrame(benchmark::State& state) {
    const long wanted = state.range(0);
    PeakFight fight(wanted);
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    if (fight.FewestWeapons() < 3) {
        state.SkipWithError("fewer than three weapons on a side");
        return;
    }
    long long allocations = 0;
    size_t bullets = 0;
    size_t particles = 0;
    size_t trails = 0;
    size_t counted = 0;
    double seconds = 0.0;
    double scale = 0.0;
    bool stopped = false;
    bool leftFight = false;
    for (auto _ : state) {
        const long long before = g_Allocations;
        const double start = ThreadSeconds();
        fight.Step();
        seconds += ThreadSeconds() - start;
        allocations += g_Allocations - before;
        state.PauseTiming();
        bullets += fight.BulletCount();
        scale += fight.TimeScale();
        stopped = stopped || fight.TimeScale() <= 0.0f;
        leftFight = leftFight || !fight.Fighting();
        state.ResumeTiming();
    }
    // The effects and trails are counted over the frames just after the measure, unmeasured: walking
    // them all between two measured frames would change what the next one finds in cache.
    constexpr int kCountedFrames = 60;
    for (int i = 0; i < kCountedFrames && !leftFight; ++i) {
        fight.Step();
        particles += fight.ParticleCount();
        trails += fight.TrailCount();
        ++counted;
        leftFight = !fight.Fighting();
    }
    const double frames = static_cast<double>(state.iterations());
    const double meanBullets = static_cast<double>(bullets) / frames;
    const double sampled = std::max<double>(1.0, static_cast<double>(counted));
    const double meanParticles = static_cast<double>(particles) / sampled;
    const double meanTrails = static_cast<double>(trails) / sampled;
    state.counters["bullets_in_flight"] = meanBullets;
    state.counters["particles"] = meanParticles;
    state.counters["trails"] = meanTrails;
    state.counters["time_scale"] = scale / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["weapons_a_side"] = fight.FewestWeapons();
    state.counters["us_per_bullet"] = meanBullets > 0.0 ? seconds / frames / meanBullets * 1e6 : 0.0;
    if (stopped) {
        state.SkipWithError("the clock stopped (time scale 0) during the measure");
    } else if (leftFight) {
        state.SkipWithError("the fight ended during the measure");
    } else if (meanBullets < static_cast<double>(wanted)) {
        const std::string line = "fewer bullets in flight than asked: " + std::to_string(meanBullets);
        state.SkipWithError(line.c_str());
    } else {
        g_Peaks[wanted] = {seconds / frames, meanBullets, meanParticles, meanTrails};
    }
}
// A fixed number of frames so that the measure stays inside one fight (before extra time).
BENCHMARK(BM_PeakFightFrame)->Arg(400)->Arg(2400)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The same fight over plain arrays, as many bullets as the peak frame had in flight: each a start, an
// end, a duration, an arc and its behaviours' arithmetic (straight move with a lift, turning along the
// motion, scale by distance, spin); as many of them as drew a trail in the peak frame keep its last ten
// positions (one more each 0.2 travelled, relative to the moving scene) and rewrite its line each frame;
// at arrival the damage (a critical roll, the target's life, a damage number) and a hit effect, one of
// the fight's three kinds in turn (the plain, the stunning and the burning hit): a flash scaled and faded
// by two curves over 0.18 s, gone after the kind's lifetime, and the kind's two bursts of particles,
// each particle with its own direction, speed, size and lifetime, falling or rising under the burst's
// gravity; and a new bullet in its place.
struct FlatBullets {
    std::vector<float> t, duration, sx, sy, ex, ey, lift, angle, scale, spin, lastX, lastY, damage;
    std::vector<int> target;
};
struct FlatHits {
    std::vector<float> t, life, x, y, scale, alpha;
};
struct FlatParticles {
    std::vector<float> x, y, vx, vy, age, lifetime, size, gravity;
};
// A trail: up to ten points relative to the scene's anchor, newest first, and the line drawn from them.
constexpr int kTrailPoints = 10;
struct FlatTrails {
    std::vector<int> bullet, count;
    std::vector<float> px, py, lineX, lineY;  // kTrailPoints per trail
};

// A curve of three keys, linear between them.
float ThreeKeys(float _T, const float (&_Times)[3], const float (&_Values)[3]) {
    if (_T <= _Times[0]) {
        return _Values[0];
    }
    for (int k = 1; k < 3; ++k) {
        if (_T <= _Times[k]) {
            const float u = (_T - _Times[k - 1]) / (_Times[k] - _Times[k - 1]);
            return _Values[k - 1] + (_Values[k] - _Values[k - 1]) * u;
        }
    }
    return _Values[2];
}

// One burst of a hit effect and the three kinds of hit, as the fight's effects define them.
struct FlatBurst {
    int count;
    float lifeMin, lifeMax, speedMin, speedMax, sizeMin, sizeMax, gravity, spread;
};
struct FlatHitKind {
    float life;
    FlatBurst bursts[2];
};
constexpr FlatHitKind kHitKinds[3] = {
    {0.7f,
     {{14, 0.25f, 0.5f, 5.0f, 11.0f, 0.16f, 0.32f, -12.0f, 180.0f},
      {5, 0.4f, 0.6f, 0.8f, 2.0f, 0.5f, 0.8f, 0.0f, 180.0f}}},
    {0.8f,
     {{10, 0.25f, 0.45f, 4.0f, 10.0f, 0.44f, 0.64f, 0.0f, 180.0f},
      {16, 0.2f, 0.4f, 6.0f, 12.0f, 0.12f, 0.24f, 0.0f, 180.0f}}},
    {0.9f,
     {{16, 0.4f, 0.7f, 3.0f, 8.0f, 0.4f, 0.7f, 6.0f, 50.0f},
      {12, 0.3f, 0.6f, 4.0f, 10.0f, 0.12f, 0.24f, -10.0f, 180.0f}}},
};

// The burst's particles leave (x, y) upwards, spread over the burst's angle.
void EmitBurst(FlatParticles& _P, platform::Random& _Random, float _X, float _Y, const FlatBurst& _Burst) {
    for (int k = 0; k < _Burst.count; ++k) {
        const float angle = (90.0f + _Random.Range(-0.5f, 0.5f) * _Burst.spread) * 0.017453292f;
        const float speed = _Random.Range(_Burst.speedMin, _Burst.speedMax);
        _P.x.push_back(_X);
        _P.y.push_back(_Y);
        _P.vx.push_back(std::cos(angle) * speed);
        _P.vy.push_back(std::sin(angle) * speed);
        _P.age.push_back(0.0f);
        _P.lifetime.push_back(std::max(1e-3f, _Random.Range(_Burst.lifeMin, _Burst.lifeMax)));
        _P.size.push_back(_Random.Range(_Burst.sizeMin, _Burst.sizeMax));
        _P.gravity.push_back(_Burst.gravity);
    }
}

void BM_PeakFightFrameFlatLoop(benchmark::State& state) {
    const long wanted = state.range(0);
    const auto peak = g_Peaks.find(wanted);
    const int count =
        peak != g_Peaks.end() ? static_cast<int>(peak->second.bullets) : static_cast<int>(wanted);
    const int trailCount = peak != g_Peaks.end() ? static_cast<int>(peak->second.trails) : count / 3;
    platform::Random random(1234u);
    FlatBullets b;
    for (auto* v : {&b.t, &b.duration, &b.sx, &b.sy, &b.ex, &b.ey, &b.lift, &b.angle, &b.scale, &b.spin,
                    &b.lastX, &b.lastY, &b.damage}) {
        v->assign(static_cast<size_t>(count), 0.0f);
    }
    b.target.assign(static_cast<size_t>(count), 0);
    FlatHits hits;
    FlatParticles particles;
    FlatTrails trails;
    // The trails spread evenly over the bullets.
    for (int k = 0; k < trailCount && count > 0; ++k) {
        trails.bullet.push_back(static_cast<int>(static_cast<long>(k) * count / std::max(1, trailCount)));
    }
    trails.count.assign(trails.bullet.size(), 0);
    for (auto* v : {&trails.px, &trails.py, &trails.lineX, &trails.lineY}) {
        v->assign(trails.bullet.size() * kTrailPoints, 0.0f);
    }
    std::vector<int> trailOf(static_cast<size_t>(count), -1);
    for (size_t k = 0; k < trails.bullet.size(); ++k) {
        trailOf[static_cast<size_t>(trails.bullet[k])] = static_cast<int>(k);
    }
    float life[2] = {1e12f, 1e12f};
    std::vector<float> damageNumbers;
    auto spawn = [&](int i) {
        b.t[i] = 0.0f;
        b.duration[i] = random.Range(0.3f, 1.0f);
        b.target[i] = i & 1;
        const float side = b.target[i] == 0 ? -1.0f : 1.0f;
        b.sx[i] = -side * random.Range(2.0f, 6.0f);
        b.sy[i] = random.Range(7.0f, 9.0f);
        b.ex[i] = side * random.Range(2.0f, 6.0f);
        b.ey[i] = random.Range(2.0f, 4.0f);
        b.lift[i] = random.Range(0.0f, 4.0f);
        b.damage[i] = random.Range(5.0f, 15.0f);
        b.lastX[i] = b.sx[i];
        b.lastY[i] = b.sy[i];
        if (const int trail = trailOf[static_cast<size_t>(i)]; trail >= 0) {
            trails.count[static_cast<size_t>(trail)] = 0;
        }
    };
    for (int i = 0; i < count; ++i) {
        spawn(i);
        b.t[i] = random.Range(0.0f, 1.0f);
    }
    const float kFlashTimes[3] = {0.0f, 0.054f, 0.18f};
    const float kFlashScale[3] = {0.3f, 1.0f, 1.2f};
    const float kFlashAlpha[3] = {1.0f, 0.9f, 0.0f};
    const float anchorSpeed = 6.0f;
    float anchor = 0.0f;
    double particlesAlive = 0.0;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        anchor += anchorSpeed * kFrame;
        for (int i = 0; i < count; ++i) {
            b.t[i] += kFrame / b.duration[i];
            const float t = b.t[i];
            const float a = std::clamp(t, 0.0f, 1.0f);
            const float x = anchor + b.sx[i] + (b.ex[i] - b.sx[i]) * a;
            float y = b.sy[i] + (b.ey[i] - b.sy[i]) * a;
            const float arc = 4.0f * a * (1.0f - a);
            y = y + (std::max(b.sy[i], b.ey[i]) + b.lift[i] - y) * arc;
            b.angle[i] = std::atan2(-(x - b.lastX[i]), y - b.lastY[i]) * 57.29578f;
            b.scale[i] = 1.0f + (0.85f - 1.0f) * a;
            b.spin[i] += 600.0f * kFrame;
            b.lastX[i] = x;
            b.lastY[i] = y;
            if (const int trail = trailOf[static_cast<size_t>(i)]; trail >= 0) {
                const size_t base = static_cast<size_t>(trail) * kTrailPoints;
                int& n = trails.count[static_cast<size_t>(trail)];
                const float lx = x - anchor;
                if (n == 0 || std::hypot(lx - trails.px[base], y - trails.py[base]) > 0.2f) {
                    for (int k = std::min(n, kTrailPoints - 1); k > 0; --k) {
                        trails.px[base + k] = trails.px[base + k - 1];
                        trails.py[base + k] = trails.py[base + k - 1];
                    }
                    trails.px[base] = lx;
                    trails.py[base] = y;
                    n = std::min(n + 1, kTrailPoints);
                }
                for (int k = 0; k < n; ++k) {
                    trails.lineX[base + k] = trails.px[base + k] + anchor;
                    trails.lineY[base + k] = trails.py[base + k];
                }
            }
            if (t >= 1.0f) {
                const bool critical = random.Range(0.0f, 1.0f) < 0.1f;
                const float damage = critical ? b.damage[i] * 2.0f : b.damage[i];
                life[b.target[i]] -= damage;
                damageNumbers.push_back(damage);
                const FlatHitKind& kind = kHitKinds[i % 3];
                hits.t.push_back(0.0f);
                hits.life.push_back(kind.life);
                hits.x.push_back(x);
                hits.y.push_back(y);
                hits.scale.push_back(kFlashScale[0]);
                hits.alpha.push_back(kFlashAlpha[0]);
                for (const FlatBurst& burst : kind.bursts) {
                    EmitBurst(particles, random, x, y, burst);
                }
                spawn(i);
            }
        }
        for (size_t h = 0; h < hits.t.size();) {
            hits.t[h] += kFrame;
            if (hits.t[h] >= hits.life[h]) {  // swap the last one in
                for (auto* v : {&hits.t, &hits.life, &hits.x, &hits.y, &hits.scale, &hits.alpha}) {
                    (*v)[h] = v->back();
                    v->pop_back();
                }
                continue;
            }
            hits.scale[h] = ThreeKeys(hits.t[h], kFlashTimes, kFlashScale);
            hits.alpha[h] = ThreeKeys(hits.t[h], kFlashTimes, kFlashAlpha);
            ++h;
        }
        // The particles move, then the spent ones go (the rest keep their order, in one pass).
        const size_t alive = particles.age.size();
        for (size_t k = 0; k < alive; ++k) {
            particles.age[k] += kFrame;
            particles.vy[k] -= particles.gravity[k] * kFrame;
            particles.x[k] += particles.vx[k] * kFrame;
            particles.y[k] += particles.vy[k] * kFrame;
        }
        size_t kept = 0;
        for (size_t k = 0; k < alive; ++k) {
            if (particles.age[k] < particles.lifetime[k]) {
                particles.x[kept] = particles.x[k];
                particles.y[kept] = particles.y[k];
                particles.vx[kept] = particles.vx[k];
                particles.vy[kept] = particles.vy[k];
                particles.age[kept] = particles.age[k];
                particles.lifetime[kept] = particles.lifetime[k];
                particles.size[kept] = particles.size[k];
                particles.gravity[kept] = particles.gravity[k];
                ++kept;
            }
        }
        for (auto* v : {&particles.x, &particles.y, &particles.vx, &particles.vy, &particles.age,
                        &particles.lifetime, &particles.size, &particles.gravity}) {
            v->resize(kept);
        }
        particlesAlive += static_cast<double>(particles.age.size());
        damageNumbers.clear();
        benchmark::DoNotOptimize(b.angle.data());
        benchmark::DoNotOptimize(hits.alpha.data());
        benchmark::DoNotOptimize(particles.x.data());
        benchmark::DoNotOptimize(trails.lineX.data());
        benchmark::DoNotOptimize(life);
        benchmark::ClobberMemory();
    }
    // The peak frame (measured just before, in the same run) over this loop's frame.
    const double frames = static_cast<double>(state.iterations());
    const double flat = (ThreadSeconds() - start) / frames;
    state.counters["bullets_in_flight"] = count;
    state.counters["trails"] = static_cast<double>(trails.bullet.size());
    state.counters["particles"] = particlesAlive / frames;
    if (peak != g_Peaks.end() && flat > 0.0) {
        state.counters["peak_over_flat"] = peak->second.frameSeconds / flat;
    }
}
BENCHMARK(BM_PeakFightFrameFlatLoop)->Arg(400)->Arg(2400)->Unit(benchmark::kMicrosecond);

// The peak fight's frame with its sound mixed at its busiest: the step, eight of the game's sounds asked
// for again each frame (their throttles keep most of the eight voices busy), then the frame's 800 samples
// of the mix, as the sound card's thread or --audio-out takes them, the environment's loop on the music
// stream under them.
void BM_PeakFightFrameWithMix(benchmark::State& state) {
    PeakFight fight(400);
    std::vector<float> mix;
    platform::Audio& audio = fight.audio();
    std::vector<const platform::SoundRecipe*> sounds;
    for (const char* name :
         {"hit", "crit", "shot_harpoon", "shot_mortar", "chain", "part_off", "burn", "heal"}) {
        if (const auto* recipe =
                fight.resources().Load<platform::SoundRecipe>(std::string("Sounds/") + name)) {
            sounds.push_back(recipe);
        }
    }
    audio.Render(mix, platform::Audio::kSampleRate / 60);
    double voices = 0.0;
    float peak = 0.0f;
    const std::int64_t startsBefore = audio.mixer().starts();
    for (auto _ : state) {
        fight.Step();
        for (const platform::SoundRecipe* recipe : sounds) {
            audio.Play(*recipe);
        }
        audio.Render(mix, platform::Audio::kSampleRate / 60);
        state.PauseTiming();
        voices += audio.mixer().ActiveVoices();
        for (float s : mix) {
            peak = std::max(peak, std::fabs(s));
        }
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["voices"] = voices / frames;
    state.counters["sounds_per_s"] =
        static_cast<double>(audio.mixer().starts() - startsBefore) * 60.0 / frames;
    state.counters["music"] = audio.mixer().music() != nullptr ? 1.0 : 0.0;
    state.counters["peak"] = peak;
    if (sounds.size() != 8 || voices / frames < 4.0 || audio.mixer().music() == nullptr) {
        state.SkipWithError(
            "the mixer was not kept busy (eight sounds, four voices or more) under the music");
    }
}
BENCHMARK(BM_PeakFightFrameWithMix)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// What one shot costs the engine: building a template's tree and tearing it down at the end of a
// frame (a bullet at its shot and arrival, an effect at its start and end).
void BM_TemplateLifecycle(benchmark::State& state, const char* _Prefab) {
    platform::WorldOptions options;
    options.logToConsole = false;
    options.contentDir = std::filesystem::path(RR_SOURCE_DIR) / "content";
    platform::World world(options);
    const platform::Prefab* prefab = world.resources().LoadPrefab(_Prefab);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_Allocations;
        platform::Node* root = platform::Instantiate(prefab, world.scene());
        platform::Destroy(root);
        world.Step(kFrame);
        allocations += g_Allocations - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_TemplateLifecycle, tesla_bullet, "prefabs/bullets/tesla_player")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TemplateLifecycle, harpoon_bullet, "prefabs/bullets/harpoon_player")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TemplateLifecycle, hit_fx, "prefabs/fx/hit")->Unit(benchmark::kMicrosecond);

}  // namespace
