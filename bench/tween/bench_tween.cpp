// Cost of the tween update per live tween per frame, with many float tweens at once.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/bench_report.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo tweens so every one stays live; durations differ so rounds end on different frames.
void StartTweens(nudge::TweenSystem& system, std::vector<float>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        system.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + float(i % 97) * 0.01f)
            .SetEase(nudge::Ease(i % nudge::Easing::kCount))
            .SetLoops(-1, nudge::LoopType::Yoyo);
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    nudge::TweenSystem system;
    std::vector<float> values(size_t(state.range(0)), 0.0f);
    StartTweens(system, values);
    system.Update(kFrame, kFrame);
    long allocations = 0;
    for (auto _ : state) {
        long before = nudge::bench::AllocationCount();
        system.Update(kFrame, kFrame);
        allocations += nudge::bench::AllocationCount() - before;
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["live"] = double(system.ActiveCount());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TweenUpdate)->Arg(10000);

// The same inside the frame loop, with tweens that have a scene object target (checked each frame).
void BM_TweenFrameWithTargets(benchmark::State& state) {
    nudge::Engine engine;
    const int n = int(state.range(0));
    std::vector<nudge::SceneObject*> objects;
    for (int i = 0; i < n; ++i) {
        nudge::SceneObject* o = engine.CreateObject("t");
        nudge::Tween::MoveX(*o, 1.0f, 0.5f + float(i % 97) * 0.01f).SetLoops(-1, nudge::LoopType::Yoyo);
    }
    engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_TweenFrameWithTargets)->Arg(10000);

} // namespace

int main(int argc, char** argv) {
    return nudge::bench::RunAndReport(argc, argv,
                                      {{"BM_TweenFrameWithTargets/10000", "tween_move_per_frame", "ns", "none", 10000},
                                       {"BM_TweenUpdate/10000", "tween_per_frame", "ns", "100", 10000}});
}
