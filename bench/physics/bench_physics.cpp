// Per-step cost of the physics scenes other engines were measured on, through our components
// against the same scenes in raw Box2D, in one run. Prints "ours", "raw" (us per step) and their
// ratio per scene; S3_awake is the pile with sleeping off, a cost that no engine's sleep rules
// change.
// Also prints the heap allocations per step of our layer over the second half of each run
// (every spawn is done by then), which should be none.
// Usage: bench-physics [repeats]   (default 5; the fastest run of each variant counts)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/bench_report.h"
#include "tests/support/physics_scenes.h"

namespace {

using nudge::testsupport::kSceneSteps;
using nudge::testsupport::OursScene;
using nudge::testsupport::PhysicsScene;
using nudge::testsupport::RawScene;

template <typename Scene>
double MicrosPerStep(PhysicsScene which) {
    Scene scene(which);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSceneSteps; ++i) scene.Step();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / kSceneSteps;
}

double OursAllocationsPerStep(PhysicsScene which) {
    OursScene scene(which);
    for (int i = 0; i < kSceneSteps / 2; ++i) scene.Step();
    long before = nudge::bench::AllocationCount();
    for (int i = kSceneSteps / 2; i < kSceneSteps; ++i) scene.Step();
    return double(nudge::bench::AllocationCount() - before) / (kSceneSteps / 2);
}

} // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    for (PhysicsScene s : {PhysicsScene::Water, PhysicsScene::SoftRing, PhysicsScene::Pile, PhysicsScene::PileAwake}) {
        double ours = 1e30, raw = 1e30;
        // Alternate the variants so both see the same machine state.
        for (int r = 0; r < repeats; ++r) {
            raw = std::min(raw, MicrosPerStep<RawScene>(s));
            ours = std::min(ours, MicrosPerStep<OursScene>(s));
        }
        std::string code = nudge::testsupport::SceneCode(s);
        nudge::bench::PrintFigure("physics_" + code + "_ours", ours, "us", "none");
        nudge::bench::PrintFigure("physics_" + code + "_raw", raw, "us", "none");
        nudge::bench::PrintFigure("physics_" + code + "_ratio", ours / raw, "ratio", "1.05");
        nudge::bench::PrintFigure("physics_" + code + "_ours_allocs", OursAllocationsPerStep(s), "count", "0");
    }
    return 0;
}
