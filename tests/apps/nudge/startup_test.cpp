// Start-up end to end: the executable boots through the loading scene against a configuration
// server of the test's own on 127.0.0.1 (or offline), and its event log — bus events, log lines
// and calls to the ad and analytics entry points, each with its time — is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "apps/nudge-tool/config_server.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;
using nudge::tool::ConfigServer;

// Times of log lines, analytics calls and ad calls in one run.
struct Timeline {
    const GameRun& run;
    // Real time of the n-th (0-based) log line that contains text; -1 when there is none.
    double Log(const std::string& text, int n = 0) const {
        for (size_t i = 0; i < run.records.size(); ++i) {
            const json& r = run.records[i];
            if (r.value("event", "") == "Log" && r["args"]["text"].get<std::string>().find(text) != std::string::npos &&
                n-- == 0)
                return r["realtime"].get<double>();
        }
        return -1.0;
    }
    int LogCount(const std::string& text) const {
        int count = 0;
        while (Log(text, count) >= 0) ++count;
        return count;
    }
    // Real time of the first analytics event with the name (any service).
    double Analytics(const std::string& name) const {
        for (const json& r : run.records)
            if (r.value("event", "") == "Analytics" && r["args"].value("name", "") == name)
                return r["realtime"].get<double>();
        return -1.0;
    }
    double Service(const std::string& kind, const std::string& call) const {
        for (const json& r : run.records)
            if (r.value("event", "") == "Service" && r["args"].value(kind, "") == call)
                return r["realtime"].get<double>();
        return -1.0;
    }
    double GameScene() const {
        int i = run.Find("OnPreLoadGame");
        return i < 0 ? -1.0 : run.RealTime(i);
    }
};

constexpr const char* kSummaryStart = ">>>>> Remote Configs <<<<<<";

RunSpec Boot(std::vector<std::string> args, double seconds, const std::string& prefsFile = "") {
    RunSpec spec;
    spec.args = std::move(args);
    spec.frames = int(seconds * 60.0);
    spec.loadingScene = true;
    spec.keepPrefs = prefsFile.empty();
    spec.prefsFile = prefsFile;
    return spec;
}

TEST(Startup, FirstLaunchOnlineAppliesTheFetchedValuesAndLoadsTheGameAtEightAndAHalfSeconds) {
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    server.SetBody(R"({"ab_test_group": "B", "ad_delay": 45, "rate_us_view": "3_10", "enable_no_internet": "false"})");
    GameRun run = RunGame(Boot({"--config-url", server.Url()}, 9.0));
    Timeline t{run};
    EXPECT_NEAR(t.Log("RemoteConfig configured and ready!"), 0.0, 0.1);
    // The headless runner waits for web answers, so the answer lands in a fixed early frame.
    EXPECT_NEAR(t.Log("Fetch completed successfully!"), 0.0, 0.1);
    EXPECT_GE(t.Log("Remote data loaded and ready (last fetch time 20"), 0.0);
    EXPECT_GE(t.Log(">>> ApplyFirebaseFetchedData"), 0.0);
    EXPECT_GE(t.Log("GroupName:                          B"), 0.0);
    EXPECT_GE(t.Log("InterDelay:                         45"), 0.0);
    EXPECT_EQ(t.Service("ads", "ShowAppOpenAd()"), -1.0) << "no app-open ad on the first launch";
    EXPECT_NEAR(t.Log("--->SQ"), 8.5, 0.1);
    EXPECT_NEAR(t.Analytics("session_start"), 8.5, 0.1);
    EXPECT_NEAR(t.GameScene(), 8.5, 0.1);
    EXPECT_EQ(t.Log(">>> Loading timeout"), -1.0);
    EXPECT_EQ(run.Progress()["RateLevel"], 2) << "the first rate prompt moved to level 3";
    EXPECT_TRUE(std::filesystem::exists(run.folder + "/remote_config.json")) << "the activated document is kept";

    // Second launch on the same store: one app-open request 5 s into the bar.
    GameRun again = RunGame(Boot({"--config-url", server.Url()}, 9.0, run.folder + "/prefs.db"));
    Timeline t2{again};
    EXPECT_NEAR(t2.Service("ads", "ShowAppOpenAd()"), 5.0, 0.1);
    int requests = 0;
    for (const json& r : again.records)
        requests += r.value("event", "") == "Service" && r["args"].value("ads", "") == "ShowAppOpenAd()";
    EXPECT_EQ(requests, 1);
}

TEST(Startup, OfflineLaunchSeedsTheStoreAndTheWatchdogLoadsTheGameAfterTwelveSeconds) {
    GameRun run = RunGame(Boot({"--offline"}, 13.5));
    Timeline t{run};
    EXPECT_NEAR(t.Log(">>>AB:LOCAL_ASSIGNDEFAULTGROUPKEYlocal_assigned_group"), 0.0, 0.1);
    EXPECT_NEAR(t.Log(kSummaryStart), 0.0, 0.1);
    EXPECT_GE(t.Log("GroupName:                          local_default"), 0.0);
    EXPECT_EQ(t.Log("RemoteConfig configured and ready!"), -1.0);
    EXPECT_NEAR(t.Log(">>> Loading timeout, loading default values"), 12.0, 0.05);
    EXPECT_NEAR(t.Log(kSummaryStart, 1), 12.0, 0.05);
    EXPECT_NEAR(t.Analytics("session_start"), 12.5, 0.05);
    EXPECT_NEAR(t.GameScene(), 13.0, 0.1);
    EXPECT_EQ(t.Log("--->SQ"), -1.0);
    // The watchdog's summary has eight rows, the local load's thirteen.
    for (const json& r : run.records)
        if (r.value("event", "") == "Log" && r["args"]["text"].get<std::string>().rfind(kSummaryStart, 0) == 0) {
            std::string text = r["args"]["text"];
            int lines = int(std::count(text.begin(), text.end(), '\n'));
            EXPECT_EQ(lines, r["realtime"].get<double>() > 11.0 ? 8 : 13);
        }
}

TEST(Startup, FailedAndThrottledFetchesFallBackToTheStoredValues) {
    // An offline start fills the store; later starts meet a failing server.
    GameRun offline = RunGame(Boot({"--offline", "--until", "OnLevelLoaded"}, 14.0));
    std::string prefs = offline.folder + "/prefs.db";
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);

    server.SetStatus(500);
    GameRun error = RunGame(Boot({"--config-url", server.Url(), "--until", "OnLevelLoaded"}, 9.0, prefs));
    Timeline e{error};
    EXPECT_GE(e.Log("Fetch encountered an error."), 0.0);
    EXPECT_GE(e.Log("HTTP 500"), 0.0) << "the cause is logged";
    EXPECT_GE(e.Log("Fetch failed for unknown reason"), 0.0);
    EXPECT_GE(e.Log("MetaFileSyncFailed"), 0.0);
    EXPECT_EQ(e.LogCount(kSummaryStart), 2) << "an error loads the local values twice";
    EXPECT_NEAR(e.GameScene(), 8.5, 0.1) << "the bar is not held up by the failure";

    server.SetStatus(429);
    GameRun throttled = RunGame(Boot({"--config-url", server.Url(), "--until", "OnLevelLoaded"}, 9.0, prefs));
    Timeline th{throttled};
    EXPECT_GE(th.Log("Fetch throttled until 20"), 0.0);
    EXPECT_EQ(th.LogCount(kSummaryStart), 1);

    // A server slower than the time-out: the fetch ends as an error and the bar is not held up.
    server.SetStatus(200);
    server.SetBody(R"({"ab_test_group": "B"})");
    server.SetDelayMs(1000);
    GameRun slow = RunGame(
        Boot({"--config-url", server.Url(), "--config-timeout-ms", "300", "--until", "OnLevelLoaded"}, 9.0, prefs));
    Timeline s{slow};
    EXPECT_GE(s.Log("timed out after 300 ms"), 0.0);
    EXPECT_EQ(s.LogCount(kSummaryStart), 2);
    EXPECT_NEAR(s.GameScene(), 8.5, 0.1);

    // The service names group B, but this device first ran offline: nothing is applied.
    server.SetDelayMs(0);
    GameRun b = RunGame(Boot({"--config-url", server.Url(), "--until", "OnLevelLoaded"}, 9.0, prefs));
    Timeline tb{b};
    EXPECT_GE(tb.Log(">>>> AB_Testing = B"), 0.0);
    EXPECT_EQ(tb.Log(">>> ApplyFirebaseFetchedData"), -1.0);
    EXPECT_GE(tb.Log("GroupName:                          local_default"), 0.0);
}

TEST(Startup, AFirstLaunchWhoseFetchFailsKeepsTheRatePromptForLaterLevels) {
    // A new device, the network up, the service failing: nothing is stored yet, so the local load
    // runs on the offline defaults without an error; the first rate prompt still waits for level 5.
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    server.SetStatus(500);
    GameRun run = RunGame(Boot({"--fresh", "--config-url", server.Url()}, 11.0, ""));
    ASSERT_GE(run.Find("OnLevelLoaded"), 0);
    EXPECT_EQ(run.FindView("Rate"), -1) << "no rate prompt over level 1";
    EXPECT_EQ(run.Progress()["RateLevel"], 4);
    Timeline t{run};
    EXPECT_GE(t.Log("InterDelay:                         30"), 0.0) << "interstitials stay paced";
    for (const json& r : run.records)
        if (r.value("event", "") == "Log")
            EXPECT_NE(r["args"].value("level", ""), "error") << r["args"].value("text", "");
}

TEST(Startup, TheNoInternetBlockerFreezesTheGameWhenTheStoredSwitchIsOn) {
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    server.SetBody(R"({"enable_no_internet": "true"})");
    GameRun online = RunGame(Boot({"--config-url", server.Url(), "--until", "OnLevelLoaded"}, 9.0));
    RunSpec spec = Boot({"--offline"}, 15.0, online.folder + "/prefs.db");
    spec.script = json{{"actions", json::array({ClickAt(14.0, "TryAgainButton")})}}.dump();
    GameRun run = RunGame(spec);
    int blocked = run.FindView("NoInternet");
    ASSERT_GE(blocked, 0);
    EXPECT_NEAR(run.RealTime(blocked), 13.0, 0.1) << "the blocker checks as the game scene starts";
    EXPECT_EQ(run.At(blocked)["args"]["timeScale"], 0.0);
    // Still offline after try again: the game ends the run frozen behind the overlay.
    const json& end = run.records.back()["state"];
    EXPECT_EQ(end["timeScale"], 0.0);
    EXPECT_NE(std::find(end["views"].begin(), end["views"].end(), "NoInternet"), end["views"].end());
}

TEST(Startup, SkippingTheLoadingSceneIsImmediateAndKeepsTheInitialConfiguration) {
    RunSpec spec;
    spec.args = {"--fresh", "--until", "OnLevelLoaded"};
    spec.frames = 30;
    GameRun run = RunGame(spec);
    int loaded = run.Find("OnLevelLoaded");
    ASSERT_GE(loaded, 0);
    EXPECT_LE(run.At(loaded)["frame"].get<int>(), 2);
    Timeline t{run};
    EXPECT_EQ(t.Log(kSummaryStart), -1.0);
    EXPECT_EQ(t.Log("RemoteConfig configured and ready!"), -1.0);
}

} // namespace
} // namespace nudge_test
