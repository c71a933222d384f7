// Drawing budget: 500 sprites and 50 text labels with the software renderer at 540 x 960 (goal: at most
// 4 ms a frame), the same through SDL's blitters alone, and the frame's sort alone without pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/content/Resources.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A fight-like frame: pieces, bullets and icons over a background, and a HUD's worth of labels.
struct BusyScene {
    static constexpr int kSprites = 500;
    static constexpr int kLabels = 50;

    // Initialized before the constructor body runs, which fills its scene; MakeOptions is static
    // because no finished BusyScene exists at that point.
    platform::World world{MakeOptions()};

    static platform::WorldOptions MakeOptions() {
        platform::WorldOptions o;
        o.contentDir = std::string(RR_SOURCE_DIR) + "/content";
        o.logToConsole = false;
        return o;
    }

    BusyScene() {
        platform::Scene& scene = world.scene();
        platform::Node* cam = scene.CreateNode("Camera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<platform::Camera>()->SetOrthographicSize(5.0f);
        const char* sprites[] = {"sprites/blocks/block_body.svg", "sprites/icons/coin.svg",
                                 "sprites/fx/dot.svg", "sprites/icons/gem.svg", "sprites/grid/cell.svg"};
        // The fixed seed gives both benchmarks the same scene. Values are drawn in sequence, so
        // one more or one fewer draw changes every sprite after it.
        platform::Random random(7);
        for (int i = 0; i < kSprites; ++i) {
            platform::Node* n = scene.CreateNode("Sprite");
            // The x and y ranges keep nearly the proportions of the 540 x 960 target: 2.8 / 5 =
            // 0.56 against 0.5625.
            n->SetPosition({random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f), random.Range(0.0f, 5.0f)});
            // One in ten turned, as bullets in flight are.
            if (i % 10 == 0) {
                // Only multiples of 10 get here, 50 sprites in all, and since i % 5 is then 0 they
                // all use the first image.
                n->SetRotation(platform::Quat::Euler(0, 0, random.Range(0.0f, 360.0f)));
            }
            auto* sr = n->AddComponent<platform::SpriteRenderer>();
            sr->SetSprite(world.resources().LoadSprite(sprites[i % 5]));
            sr->SetSize({0.45f, 0.45f});
            sr->SetColor({1.0f, random.Range(0.5f, 1.0f), 0.6f, 1.0f});
            // Seven orders against five images: the pairing repeats only after 35 sprites, so each
            // sorting order holds a mix of images.
            sr->SetSortingOrder(i % 7);
        }
        platform::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            platform::Node* n = scene.CreateNode("Label", canvas);
            auto* rt = n->AddComponent<platform::RectTransform>();
            rt->SetSizeDelta({300, 60});
            // Three columns at x = -360, 0 and 360, each label 36 lower than the one before, from
            // y = 880 down to -884. Labels in one column are 108 apart, so their 60-high boxes do
            // not overlap.
            rt->SetAnchoredPosition(
                {-360.0f + 360.0f * static_cast<float>(i % 3), 880.0f - 36.0f * static_cast<float>(i)});
            auto* text = n->AddComponent<platform::Text>();
            // Every fourth label, 13 of the 50, carries a color tag, so marked-up text is part of
            // the load: i = 4 gives a colored "+100", i = 5 a plain "Score 685".
            text->SetText(i % 4 == 0 ? "<color=#ffd84a>+" + std::to_string(i * 25) + "</color>"
                                     : "Score " + std::to_string(i * 137));
            text->SetFontSize(40);
        }
    }
};

// Draws the busy frame offscreen, with sprites and glyphs blended straight into the surface or (`direct`
// false) all through SDL_RenderCopy.
void DrawFrames(benchmark::State& state, bool direct) {
    BusyScene s;
    std::string error;
    std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->SetDirectBlend(direct);
    platform::RenderSystem& drawing = platform::RenderSystem::Of(s.world);
    drawing.Attach(renderer.get());
    s.world.Step(1.0f / 60.0f);  // rasters and glyphs made once, as in play
    for (auto _ : state) {
        drawing.Draw();
    }
    drawing.Attach(nullptr);
    state.counters["sprites"] = BusyScene::kSprites;
    state.counters["labels"] = BusyScene::kLabels;
}
void BM_DrawFrameSoftware540x960(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(BM_DrawFrameSoftware540x960)->Unit(benchmark::kMillisecond);

// The same frame through SDL's own blitters, for comparison.
void BM_DrawFrameThroughSdl540x960(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(BM_DrawFrameThroughSdl540x960)->Unit(benchmark::kMillisecond);

// Attaches no renderer and asks only for the draw order seen by the scene's one camera, so the
// time holds no pixel work.
void BM_DrawOrderOf500Sprites(benchmark::State& state) {
    BusyScene s;
    platform::Camera* camera = platform::Camera::MainOf(s.world);
    platform::RenderSystem& drawing = platform::RenderSystem::Of(s.world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawing.DrawOrder(*camera));
    }
}
BENCHMARK(BM_DrawOrderOf500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
