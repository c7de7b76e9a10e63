// Analytics through the real game: a played level reaches the runner's event file and the
// durable log beside the preference store, which nudge-tool prints.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_run.h"

using namespace nudge_test;

namespace {
std::string Capture(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}
} // namespace

TEST(AnalyticsRunTest, APlayedLevelIsLoggedDurablyAndPrintedByTheTool) {
    RunSpec spec;
    spec.args = {"--fresh", "--level", "0", "--until", "OnLevelComplete"};
    spec.scriptFile = SourcePath("content/levels/level_01_basket.solution.json");
    spec.keepPrefs = true;
    spec.frames = 60 * 40;
    GameRun run = RunGame(spec);

    // The level's own design events (the ad layer's "ads_" and "ui_mrec_" events come between them).
    std::vector<std::string> design;
    for (const auto& r : run.records)
        if (r.value("kind", "") == "analytics" && r["args"]["service"] == "GameAnalytics" &&
            r["args"]["type"] == "design" && r["args"]["name"].get<std::string>().rfind("level_", 0) == 0)
            design.push_back(r["args"]["name"]);
    const std::vector<std::string> expected = {"level_started:level_1", "level_gameplay:level_1",
                                               "level_completed:level_1"};
    EXPECT_EQ(design, expected);
    EXPECT_EQ(run.records.back()["event"], "RunEnd") << "the run's final record stays last";

    // The log beside the store holds the same events, and the session's end written at quit.
    int status = -1;
    const std::string tool = std::string(NUDGE_BIN_DIR) + "/nudge-tool events --log '" + run.folder + "/analytics.db'";
    const std::string all = Capture(tool + " --service GameAnalytics", status);
    EXPECT_EQ(status, 0) << all;
    for (const std::string& name : expected)
        EXPECT_NE(all.find("GameAnalytics design " + name + " {}"), std::string::npos) << all;
    EXPECT_NE(all.find("GameAnalytics design session_end {}"), std::string::npos) << all;
    EXPECT_EQ(all.find("ByteBrew"), std::string::npos) << "--service filters";

    const std::string future = Capture(tool + " --since 2999-01-01", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(future.empty()) << future;
    const std::string bad = Capture(tool + " --since yesterday", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(bad.find("--since"), std::string::npos) << bad;
}

TEST(AnalyticsRunTest, WrongCollectorAddressIsRefusedBeforeTheRun) {
    int status = -1;
    const std::string out =
        Capture(std::string(NUDGE_BIN_DIR) +
                    "/nudge --headless --no-render --fresh --frames 5 --collector-url ftp://127.0.0.1/x",
                status);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("--collector-url must be an http:// or https:// address"), std::string::npos) << out;
}
