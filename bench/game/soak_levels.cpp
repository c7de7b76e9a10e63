// Long play in one process: the levels' shipped solutions replayed one after another, drawn by the
// software renderer, with the game scene loaded again for each level as a player going home and
// picking the next one would. Watches the resident memory: a cache that grows with play shows
// here. Not part of the benchmark run (scripts/soak runs it).
// Usage: soak-levels [LEVELS] [--peak-only] [--only NAME,NAME...]   (default 1000 levels)
//   prints bench=soak_peak_rss_mb and bench=soak_rss_growth_pct (the end against the memory
//   after the first 50 levels, or after the first half of a shorter run); with --peak-only, a
//   short run's peak as bench=replay<LEVELS>_peak_rss_mb. --only cycles through the named solutions
//   (LEVEL or LEVEL.WAY, as scripts/replay-solutions names them) instead of all of them.

#include <sys/resource.h>
#include <unistd.h>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/nudge/game_app.h"
#include "bench/support/bench_report.h"
#include "bench/support/game_replays.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"
#include "game/core/event_manager.h"
#include "monetization/analytics/analytics_services.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kMaxFramesPerLevel = 60 * 40;
constexpr int kAfterComplete = 60;

using Solution = nudge::bench::LevelSolution;

// The script with its times and frames counted from now on.
std::unique_ptr<nudge::ScriptedInput> ShiftedScript(const Solution& s, double seconds, uint64_t frames) {
    nlohmann::json doc = s.script;
    for (nlohmann::json& a : doc["actions"]) {
        if (a.contains("t") && a["t"].is_number()) a["t"] = a["t"].get<double>() + seconds;
        if (a.contains("frame") && a["frame"].is_number()) a["frame"] = a["frame"].get<uint64_t>() + frames;
    }
    std::string error;
    auto script = nudge::ScriptedInput::LoadText(doc.dump(), s.name, error);
    if (!script) nudge::Log::Error(error);
    return script;
}

double ResidentMb() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Heap memory in use (all malloc arenas), in MB.
double HeapInUseMb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv) {
    int levels = 1000;
    bool peakOnly = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peak-only") == 0)
            peakOnly = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            std::string list = argv[++i];
            for (size_t at = 0; at <= list.size();) {
                size_t comma = std::min(list.find(',', at), list.size());
                only.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (int n = std::atoi(argv[i]); n > 0)
            levels = n;
        else {
            std::fprintf(stderr, "usage: soak-levels [LEVELS] [--peak-only] [--only NAME,NAME...]\n");
            return 2;
        }
    }
    nudge::bench::GameReplays replays;
    if (!replays.SetUp()) return 1;
    std::vector<Solution> solutions;
    if (only.empty()) solutions = replays.solutions;
    for (const std::string& name : only) {
        auto it = std::find_if(replays.solutions.begin(), replays.solutions.end(),
                               [&](const Solution& s) { return s.name == name; });
        if (it == replays.solutions.end()) {
            std::fprintf(stderr, "no solution named %s\n", name.c_str());
            return 2;
        }
        solutions.push_back(*it);
    }
    nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    // The analytics events go to a log file, as a player's do (beside the preference store): an
    // in-memory log keeps every event of the run.
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) / ("soak-levels-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder, ec);
    struct RemoveFolder {
        std::filesystem::path path;
        ~RemoveFolder() {
            monetization::AnalyticsServices::Shutdown();
            std::error_code e;
            std::filesystem::remove_all(path, e);
        }
    } removeFolder{folder};
    std::string logError;
    auto analyticsLog = monetization::AnalyticsEventLog::Open((folder / "analytics.db").string(), logError);
    if (!analyticsLog) {
        std::fprintf(stderr, "%s\n", logError.c_str());
        return 1;
    }
    monetization::AnalyticsServices::UseLog(std::move(analyticsLog));
    long completedAt = -1;
    long frame = 0;
    game::EventManager::SetObserver([&](std::string_view event, const nlohmann::json&) {
        if (event == "OnLevelComplete" && completedAt < 0) completedAt = frame;
    });

    nudge::Engine engine;
    nudge_app::GameApp::AddSystems(engine, true);
    nudge::AppOptions o;
    o.headless = true;
    nudge::App app(engine, o);
    if (!app.Ok()) return 1;
    app.Connect();
    nudge_app::GameApp::RegisterScenes(engine, false, true);
    auto* input = engine.GetSystem<nudge::InputSystem>();
    nudge::RenderDevice& device = app.Render().Device();
    auto* audio = engine.GetSystem<nudge::AudioSystem>();

    const int baseAt = levels >= 100 ? 50 : std::max(1, levels / 2);
    double base = 0.0;
    int failures = replays.failures; // a solution file that cannot be read fails the run
    for (int i = 0; i < levels; ++i) {
        const Solution& s = solutions[size_t(i) % solutions.size()];
        vandrel::tools::GlobalPrefs::SetCompletedLevels(s.level);
        vandrel::tools::GlobalPrefs::SetCurrentLevel(s.level);
        input->SetScript(nullptr);
        if (i == 0)
            engine.LoadSceneNow(nudge_app::GameApp::kLoadingScene);
        else
            engine.LoadScene(nudge_app::GameApp::kGameScene);
        // The scene loads at the end of this frame; the script's clock starts with it.
        app.Step(kDt);
        ++frame;
        input->SetScript(ShiftedScript(s, nudge::Time::RealTime() - kDt, nudge::Time::FrameCount() - 1));
        completedAt = -1;
        long start = frame;
        for (; frame - start < kMaxFramesPerLevel; ++frame) {
            app.Step(kDt);
            if (completedAt >= 0 && frame >= completedAt + kAfterComplete) break;
        }
        if (completedAt < 0) {
            std::fprintf(stderr, "%s: the solution did not complete the level (play %d)\n", s.name.c_str(), i + 1);
            ++failures;
        }
        if (i + 1 == baseAt) base = ResidentMb();
        if ((i + 1) % 50 == 0 || i + 1 == levels)
            std::fprintf(stderr,
                         "soak: %d levels, resident %.1f MB (peak %.1f, heap in use %.1f); text lines %zu, widths %zu, "
                         "textures %zu (%zu let go), clips %zu (%zu let go), sprite images %.1f MB; sound record %zu, "
                         "vibration record %zu, analytics events %zu (SQLite %.1f MB)\n",
                         i + 1, ResidentMb(), PeakMb(), HeapInUseMb(), device.Fonts().CachedLines(),
                         device.Fonts().CachedWidths(), device.Textures().Size(), device.Textures().Released(),
                         audio ? audio->CachedClipCount() : 0, audio ? audio->ReleasedClipCount() : 0,
                         double(device.CachedSpriteBytes()) / (1024.0 * 1024.0),
                         audio ? audio->Record().Entries().size() : 0, nudge::Haptics::Record().size(),
                         monetization::AnalyticsServices::Log().Count(),
                         double(sqlite3_memory_used()) / (1024.0 * 1024.0));
    }
    game::EventManager::SetObserver(nullptr);
    if (peakOnly) {
        nudge::bench::PrintFigure("replay" + std::to_string(levels) + "_peak_rss_mb", PeakMb(), "MB", "50");
    } else {
        nudge::bench::PrintFigure("soak_peak_rss_mb", PeakMb(), "MB", "none");
        if (base > 0.0)
            nudge::bench::PrintFigure("soak_rss_growth_pct", (ResidentMb() - base) / base * 100.0, "%", "5");
    }
    return failures == 0 ? 0 : 1;
}
