// Frame cost of the game while a level is played: each level's shipped solution is replayed on a
// fresh store (the level as the frontier), once simulating only (no drawing) and once with the
// software renderer drawing every frame into the 540 x 960 offscreen screen. The figures are the
// mean cost of a frame over the whole replay (menus, level start, the drags, the completion) and,
// drawn, its worst frame and 99th percentile: the hitches a player sees. Each replay starts the
// game as a player does, through the loading scene, which reads the game scene a piece per frame,
// makes the pictures and sounds of the game's first frames a little per frame and hands over a
// few frames later (without the wait for the loading bar); those frames count.
// Before the replays, the start-up of a fresh game (engine, screen, scenes, level load) until the
// first level is drawn.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/nudge/game_app.h"
#include "bench/support/bench_report.h"
#include "bench/support/game_replays.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/event_manager.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 40;
// Frames measured after the level completed (the end stage and the complete screen).
constexpr int kAfterComplete = 60;
// The complete screen is up and settled from this many frames after the completion on.
constexpr int kCompleteScreenFrom = 30;

using Solution = nudge::bench::LevelSolution;

// With --slow MS: every drawn frame at least that long is listed on standard error, with the bus
// events fired in it (where the worst frames come from).
double g_slowFrameMs = 0.0;
// With --only NAME: only that solution is replayed (with the start-up run).
std::string g_only;

struct Replay {
    bool completed = false;
    double meanMs = 0.0;
    double maxMs = 0.0;
    double p99Ms = 0.0;
    /// From the start of the replay to the end of the first frame drawn with the level loaded.
    double firstLevelMs = -1.0;
    /// Frames with the complete screen up (its first frames left out: they open it).
    double completeScreenMs = 0.0;
    int completeScreenFrames = 0;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One replay of a level's solution; stopAtLevel ends it at the first frame with the level loaded.
Replay RunReplay(const Solution& s, bool render, bool stopAtLevel = false) {
    Replay out;
    const auto start = Clock::now();
    nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    vandrel::tools::GlobalPrefs::SetCompletedLevels(s.level);
    vandrel::tools::GlobalPrefs::SetCurrentLevel(s.level);
    long completedAt = -1, loadedAt = -1;
    long frame = 0;
    std::string frameEvents;
    game::EventManager::SetObserver([&](std::string_view event, const nlohmann::json&) {
        if (event == "OnLevelComplete" && completedAt < 0) completedAt = frame;
        if (event == "OnLevelLoaded" && loadedAt < 0) loadedAt = frame;
        if (g_slowFrameMs > 0.0) frameEvents.append(1, ' ').append(event.data(), event.size());
    });

    nudge::Engine engine;
    nudge_app::GameApp::AddSystems(engine, true);
    std::string error;
    auto script = nudge_app::GameApp::ReadScript(s.path, error);
    if (!script) {
        nudge::Log::Error(error);
        return out;
    }
    engine.GetSystem<nudge::InputSystem>()->SetScript(std::move(script));

    std::unique_ptr<nudge::App> app;
    if (render) {
        nudge::AppOptions o;
        o.headless = true;
        app = std::make_unique<nudge::App>(engine, o);
        if (!app->Ok()) return out;
        app->Connect();
    } else {
        nudge_app::GameApp::WireWithoutScreen(engine);
    }
    nudge_app::GameApp::RegisterScenes(engine, false, nudge_app::GameApp::Loading::UntilRead);
    engine.LoadSceneNow(nudge_app::GameApp::kLoadingScene);

    std::vector<double> frames;
    frames.reserve(kMaxFrames);
    for (frame = 1; frame <= kMaxFrames; ++frame) {
        auto t0 = Clock::now();
        if (app)
            app->Step(kDt);
        else
            engine.Frame(kDt);
        auto t1 = Clock::now();
        frames.push_back(Ms(t1 - t0));
        if (render && g_slowFrameMs > 0.0 && frames.back() >= g_slowFrameMs)
            std::fprintf(stderr, "slow %s frame %ld: %.2f ms (loaded %ld, completed %ld; clock %.6f-%.6f)%s\n",
                         s.name.c_str(), frame, frames.back(), loadedAt, completedAt,
                         std::chrono::duration<double>(t0.time_since_epoch()).count(),
                         std::chrono::duration<double>(t1.time_since_epoch()).count(), frameEvents.c_str());
        frameEvents.clear();
        if (loadedAt >= 0 && out.firstLevelMs < 0.0) {
            out.firstLevelMs = Ms(t1 - start);
            if (stopAtLevel) break;
        }
        if (completedAt >= 0 && frame >= completedAt + kCompleteScreenFrom) {
            out.completeScreenMs += frames.back();
            ++out.completeScreenFrames;
        }
        if (completedAt >= 0 && frame >= completedAt + kAfterComplete) break;
    }
    game::EventManager::SetObserver(nullptr);
    out.completed = completedAt >= 0;
    double total = 0.0;
    for (double f : frames) total += f;
    out.meanMs = frames.empty() ? 0.0 : total / double(frames.size());
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        out.maxMs = frames.back();
        // Nearest rank: the frame that 99 % of the frames are no slower than.
        size_t rank = (frames.size() * 99 + 99) / 100;
        out.p99Ms = frames[std::min(frames.size(), std::max<size_t>(rank, 1)) - 1];
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--slow" && i + 1 < argc) {
            g_slowFrameMs = std::atof(argv[++i]);
        } else if (std::string(argv[i]) == "--only" && i + 1 < argc) {
            g_only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench-game [--slow MS] [--only LEVEL]\n");
            return 2;
        }
    }
    nudge::bench::GameReplays replays;
    if (!replays.SetUp()) return 1;
    const std::vector<Solution>& solutions = replays.solutions;
    int failures = replays.failures; // a solution file that cannot be read fails the run
    // First, while nothing is warm yet: a fresh game up to its first level drawn.
    Replay startup = RunReplay(solutions.front(), true, true);
    if (startup.firstLevelMs < 0.0) {
        std::fprintf(stderr, "%s: the level was never loaded\n", solutions.front().name.c_str());
        ++failures;
    } else {
        nudge::bench::PrintFigure("startup_first_level_ms", startup.firstLevelMs, "ms", "50");
    }
    double completeMs = 0.0;
    int completeFrames = 0;
    for (const Solution& s : solutions) {
        if (!g_only.empty() && s.name != g_only) continue;
        Replay sim = RunReplay(s, false);
        Replay full = RunReplay(s, true);
        if (!sim.completed || !full.completed) {
            std::fprintf(stderr, "%s: the solution did not complete the level\n", s.name.c_str());
            ++failures;
            continue;
        }
        nudge::bench::PrintFigure("frame_sim_" + s.name, sim.meanMs, "ms", "0.5");
        nudge::bench::PrintFigure("frame_full_" + s.name, full.meanMs, "ms", "5");
        nudge::bench::PrintFigure("frame_max_" + s.name, full.maxMs, "ms", "8");
        nudge::bench::PrintFigure("frame_p99_" + s.name, full.p99Ms, "ms", "4");
        completeMs += full.completeScreenMs;
        completeFrames += full.completeScreenFrames;
    }
    if (completeFrames > 0) nudge::bench::PrintFigure("frame_complete_screen", completeMs / completeFrames, "ms", "1");
    return failures == 0 ? 0 : 1;
}
