// Frame-loop overhead of idle behaviours and the cost of a bus fire per subscriber.

#include <benchmark/benchmark.h>

#include "bench/support/bench_report.h"
#include "engine/core/engine.h"
#include "game/core/event_manager.h"

namespace {

// A behaviour with an update that has nothing to do this frame.
class IdleBehaviour : public nudge::Behaviour {
public:
    // The benchmark leaves this null, so an update costs the call and one pointer test.
    int* counter = nullptr;

protected:
    void OnUpdate() override {
        if (counter) ++*counter;
    }
};

void BM_IdleBehaviourFrame(benchmark::State& state) {
    nudge::Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateObject("idle")->AddComponent<IdleBehaviour>();
    // One frame runs before timing, so that work done only in the first frame stays out of the
    // figure.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_IdleBehaviourFrame)->Arg(10000);

class Subscriber : public nudge::Behaviour {
public:
    int hits = 0;
    void LevelStarted() { ++hits; }
};

void BM_BusFire(benchmark::State& state) {
    nudge::Engine engine;
    const int n = int(state.range(0));
    std::vector<Subscriber*> subs;
    for (int i = 0; i < n; ++i) subs.push_back(engine.CreateObject("listener")->AddComponent<Subscriber>());
    for (Subscriber* s : subs) game::EventManager::OnLevelStart.Subscribe(s, &Subscriber::LevelStarted);
    for (auto _ : state) game::EventManager::DoFireLevelStart();
    benchmark::DoNotOptimize(subs.data());
    // OnLevelStart is reached through the class and not through this engine, and the library may
    // call this function several times to settle the iteration count. Clearing it keeps one call's
    // subscribers out of the next.
    game::EventManager::OnLevelStart.Clear();
}
BENCHMARK(BM_BusFire)->Arg(100);

} // namespace

// The number after the slash in each name and the last value of each row repeat the benchmark's
// Arg, so a changed Arg has to be changed in both places.
int main(int argc, char** argv) {
    return nudge::bench::RunAndReport(argc, argv,
                                      {{"BM_IdleBehaviourFrame/10000", "frame_per_idle_behaviour", "ns", "50", 10000},
                                       {"BM_BusFire/100", "bus_fire_per_subscriber", "ns", "20", 100}});
}
