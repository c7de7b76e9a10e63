// A jelly level replayed twice gives the same run, frame for frame: the soft bodies' physics and
// the outline that follows them are deterministic.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"

using namespace nudge_test;

TEST(SoftLevelTest, JellyLevelReplayIsDeterministic) {
    const std::string solution = SourcePath("content/levels/level_21_jelly_squeeze.solution.json");
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(solution));
    RunSpec spec;
    spec.args = {"--fresh", "--level", std::to_string(doc["level"].get<int>()), "--until", "OnLevelComplete"};
    spec.scriptFile = solution;
    spec.frames = 60 * 30;
    std::vector<std::string> runs[2];
    for (auto& timeline : runs) {
        const GameRun run = RunGame(spec);
        ASSERT_GE(run.Find("OnLevelComplete"), 0) << "the jelly never reached the jar";
        for (const auto& r : run.records)
            if (r.value("kind", "") == "bus")
                timeline.push_back(std::to_string(r["frame"].get<long>()) + " " + r["event"].get<std::string>() + " " +
                                   r["state"]["camera"].dump());
    }
    EXPECT_EQ(runs[0], runs[1]);
}
