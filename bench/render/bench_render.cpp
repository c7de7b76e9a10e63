// Cost of one frame of the showcase scaled up (300 sprites, 5 spline shapes of 40 points, 60
// interface elements) drawn by the software renderer into a 540 x 960 offscreen screen.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_report.h"
#include "engine/core/engine.h"
#include "engine/platform/app.h"
#include "engine/platform/showcase_scene.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

void BM_RenderShowcaseFrame(benchmark::State& state) {
    nudge::Engine engine;
    nudge::AppOptions o;
    o.headless = true;
    o.contentRoot = std::string(NUDGE_SOURCE_DIR) + "/content";
    nudge::App app(engine, o);
    if (!app.Ok()) {
        state.SkipWithError("no offscreen screen");
        return;
    }
    nudge::ShowcaseOptions so;
    so.extraSplines = 5;
    so.extraSplinePoints = 40;
    so.extraUiElements = 60;
    // Count the showcase's own sprites, then top up to 300.
    {
        nudge::Engine probe;
        nudge::ShowcaseOptions bare;
        bare.withUi = false;
        nudge::BuildShowcaseScene(probe, bare);
        so.extraSprites = 300 - int(probe.FindAll<nudge::SpriteRenderer>().size());
    }
    nudge::BuildShowcaseScene(engine, so);
    app.Connect();
    // Ten seconds of animation first, as in a running game: textures, glyphs and text lines are
    // loaded and most turned sprite images are cached (a cold frame also builds those).
    for (int i = 0; i < 600; ++i) app.Step(1.0 / 60.0);
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.counters["renderers"] = double(app.Render().LastRendererCount());
}
BENCHMARK(BM_RenderShowcaseFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return nudge::bench::RunAndReport(argc, argv, {{"BM_RenderShowcaseFrame", "render_showcase_frame", "ms", "4", 1}});
}
