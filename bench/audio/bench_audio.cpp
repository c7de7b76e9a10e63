// Cost of starting 100 sound effects in one frame through SoundsController::PlaySound, with the
// shipped sound table and clips. The audio system runs silent, so mixing is left out: the figure
// is the controller's work (table lookups, the one-shot pool, the sources and the audio record).
// Each iteration starts from a pool whose sources have all come back, as in a running game.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/bench_report.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_assets.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween_system.h"
#include "game/audio/sound_types.h"
#include "game/audio/sounds_controller.h"

namespace {

using game::SoundsController;
using game::SoundType;

constexpr int kEffects = 100;

void BM_Play100Effects(benchmark::State& state) {
    nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    game::RegisterSoundTypes();
    nudge::Engine engine;
    nudge::AudioSettings silent;
    silent.openDevice = false;
    nudge::AudioSystem* audio = engine.AddSystem(std::make_unique<nudge::AudioSystem>(silent));
    engine.AddSystem(std::make_unique<nudge::TweenSystem>());
    engine.CreateObject("Sounds")->AddComponent<SoundsController>();
    // Effects only (no music, no silence): the pops, hits and splashes levels play.
    const SoundType effects[] = {SoundType::Pop1,   SoundType::Punch,       SoundType::WaterDrip, SoundType::Clink,
                                 SoundType::Squish, SoundType::ButtonClick, SoundType::BouncyHit, SoundType::CorkPop};
    auto round = [&] {
        for (int i = 0; i < kEffects; ++i) SoundsController::PlaySound(effects[i % 8]);
    };
    auto drain = [&] { // every clip ends and its source comes back
        for (int f = 0; f < 60 * 4; ++f) engine.Frame(1.0 / 60.0);
        audio->Record().Clear();
    };
    round(); // the pool grows to 100 sources once
    drain();
    for (auto _ : state) {
        round();
        state.PauseTiming();
        drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Play100Effects)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return nudge::bench::RunAndReport(argc, argv,
                                      {{"BM_Play100Effects/iterations:20", "sound_play_100_effects", "ms", "1"}});
}
