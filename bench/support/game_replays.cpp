/*
 * Prepares the process for replaying: the content root and content types are set before the
 * solutions are looked up, and errors from the ads and the solution files share one list.
 */
#include "bench/support/game_replays.h"

#include <cstdio>

#include "apps/nudge/game_app.h"
#include "engine/content/content_assets.h"
#include "monetization/ads/ad_simulation_setup.h"

namespace nudge::bench {

bool GameReplays::SetUp() {
    content = std::string(NUDGE_SOURCE_DIR) + "/content";
    ContentAssets::SetRoot(content);
    nudge_app::GameApp::RegisterContentTypes();
    std::vector<std::string> errors;
    monetization::AdSimulationSetup::Choice ads;
    ads.headless = true;
    if (std::string error; !monetization::AdSimulationSetup::Apply(ads, error)) errors.push_back(error);
    solutions = LevelSolution::FindAll(content + "/levels", errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    failures = int(errors.size()); // a solution file that cannot be read fails the run
    // Errors alone do not stop the set-up: with one unreadable file and nine good ones, failures
    // is 1 and the result is still true.
    if (solutions.empty()) {
        std::fprintf(stderr, "no level solutions under %s/levels\n", content.c_str());
        return false;
    }
    return true;
}

} // namespace nudge::bench
