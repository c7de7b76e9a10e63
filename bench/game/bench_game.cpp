// Frame cost of the game while a level is played: each level's shipped solution is replayed on a
// fresh store (the level as the frontier), once simulating only (no drawing) and once with the
// software renderer drawing every frame into the 540 x 960 offscreen screen. The figure is the
// mean cost of a frame over the whole replay (menus, level start, the drags, the completion).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/nudge/game_app.h"
#include "bench/support/bench_report.h"
#include "engine/content/content_assets.h"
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

struct Solution {
    std::string name; // file name without ".solution.json"
    std::string path;
    int level = 0;
};

std::vector<Solution> Solutions(const std::string& folder) {
    std::vector<Solution> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string file = e.path().filename().string();
        const std::string suffix = ".solution.json";
        if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix) continue;
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.path()), nullptr, false);
        if (!doc.is_object() || !doc.contains("level")) continue;
        out.push_back({file.substr(0, file.size() - suffix.size()), e.path().string(), doc["level"].get<int>()});
    }
    std::sort(out.begin(), out.end(), [](const Solution& a, const Solution& b) { return a.name < b.name; });
    return out;
}

// Mean milliseconds per frame over one replay; negative when the level was not completed.
double ReplayMeanMs(const Solution& s, bool render) {
    nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    vandrel::tools::GlobalPrefs::SetCompletedLevels(s.level);
    vandrel::tools::GlobalPrefs::SetCurrentLevel(s.level);
    long completedAt = -1;
    long frame = 0;
    game::EventManager::SetObserver([&](std::string_view event, const nlohmann::json&) {
        if (event == "OnLevelComplete" && completedAt < 0) completedAt = frame;
    });

    nudge::Engine engine;
    nudge_app::GameApp::AddSystems(engine, true);
    std::string error;
    auto script = nudge_app::GameApp::ReadScript(s.path, error);
    if (!script) {
        nudge::Log::Error(error);
        return -1.0;
    }
    engine.GetSystem<nudge::InputSystem>()->SetScript(std::move(script));

    std::unique_ptr<nudge::App> app;
    if (render) {
        nudge::AppOptions o;
        o.headless = true;
        app = std::make_unique<nudge::App>(engine, o);
        if (!app->Ok()) return -1.0;
        app->Connect();
    } else {
        nudge_app::GameApp::WireWithoutScreen(engine);
    }
    nudge_app::GameApp::RegisterScenes(engine, false, true);
    engine.LoadSceneNow(nudge_app::GameApp::kLoadingScene);

    Clock::duration total{};
    for (frame = 1; frame <= kMaxFrames; ++frame) {
        auto t0 = Clock::now();
        if (app)
            app->Step(kDt);
        else
            engine.Frame(kDt);
        total += Clock::now() - t0;
        if (completedAt >= 0 && frame >= completedAt + kAfterComplete) break;
    }
    game::EventManager::SetObserver(nullptr);
    if (completedAt < 0) return -1.0;
    return std::chrono::duration<double, std::milli>(total).count() / double(frame);
}

} // namespace

int main() {
    const std::string content = std::string(NUDGE_SOURCE_DIR) + "/content";
    nudge::ContentAssets::SetRoot(content);
    nudge_app::GameApp::RegisterContentTypes();
    std::vector<Solution> solutions = Solutions(content + "/levels");
    if (solutions.empty()) {
        std::fprintf(stderr, "no level solutions under %s/levels\n", content.c_str());
        return 1;
    }
    int failures = 0;
    for (const Solution& s : solutions) {
        double sim = ReplayMeanMs(s, false);
        double full = ReplayMeanMs(s, true);
        if (sim < 0 || full < 0) {
            std::fprintf(stderr, "%s: the solution did not complete the level\n", s.name.c_str());
            ++failures;
            continue;
        }
        nudge::bench::PrintFigure("frame_sim_" + s.name, sim, "ms", "0.5");
        nudge::bench::PrintFigure("frame_full_" + s.name, full, "ms", "5");
    }
    return failures == 0 ? 0 : 1;
}
