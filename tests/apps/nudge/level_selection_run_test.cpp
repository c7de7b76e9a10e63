// The level selection and the tool choice through the real game: the remote switch that opens the
// level selection on launch, a locked level played after its rewarded ad after two openings of the
// screen (its completion leaves the stored progress) or left locked when the ad is not watched, and
// the tool level's choice (one ad per tool, free switching afterwards, no tool without the reward,
// and the remote switch that starts the level with no tool).

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/nudge-tool/config_server.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;
using nudge::tool::ConfigServer;

// The actions of a shipped solution from its first action of the given type and object on,
// moved by shift seconds.
json SolutionFrom(const std::string& file, const std::string& firstObject, double shift) {
    json doc = json::parse(std::ifstream(SourcePath("content/levels/" + file)));
    json out = json::array();
    bool on = false;
    for (json a : doc["actions"]) {
        on = on || a.value("object", "") == firstObject;
        if (!on) continue;
        a["t"] = a["t"].get<double>() + shift;
        out.push_back(a);
    }
    return out;
}

json Then(json first, const json& more) {
    for (const json& a : more) first.push_back(a);
    return first;
}

// Calls of the ad entry point that start with call, e.g. "ShowRewardedAd(rv_first_item)".
int AdCalls(const GameRun& run, const std::string& call) {
    int n = 0;
    for (const json& r : run.records)
        n += r.value("event", "") == "Service" && r["args"].value("ads", "").rfind(call, 0) == 0;
    return n;
}

// A copy of the content whose development ad stand-in never watches a rewarded ad to its reward
// (as when no ad is loaded); removed with the object.
// Runner arguments under which no rewarded ad is ever ready: the direct network runs alone (a
// stand-in memory file below the mediation threshold) with a simulation profile where nothing fills.
struct NoRewardedAds {
    std::string folder;
    std::vector<std::string> args;
    NoRewardedAds() {
        char pattern[] = "/tmp/nudge-no-rewards-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        std::ofstream(folder + "/profile.json") << R"({"kind": "adProfile", "rewarded": {"fillRate": 0}})";
        std::ofstream(folder + "/meminfo") << "MemTotal: 2048000 kB\nMemAvailable: 307200 kB\n";
        args = {"--ad-profile", folder + "/profile.json", "--meminfo", folder + "/meminfo"};
    }
    ~NoRewardedAds() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::vector<std::string> With(std::vector<std::string> more) const {
        more.insert(more.end(), args.begin(), args.end());
        return more;
    }
};

RunSpec ThroughTheLoadingScene(const ConfigServer& server, std::vector<std::string> args, double seconds) {
    RunSpec spec;
    spec.args = std::move(args);
    spec.args.insert(spec.args.end(), {"--config-url", server.Url()});
    spec.frames = int(seconds * 60.0);
    spec.loadingScene = true;
    spec.render = false;
    return spec;
}

class OnLaunch : public testing::TestWithParam<bool> {};

TEST_P(OnLaunch, TheRemoteSwitchOpensTheLevelSelectionInsteadOfHome) {
    const bool direct = GetParam();
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    server.SetBody(
        json{{"ab_test_group", "default"}, {"enable_level_selection_on_launch", direct ? "true" : "false"}}.dump());
    GameRun run = RunGame(ThroughTheLoadingScene(server, {"--fresh", "--level", "3"}, 9.5));
    EXPECT_EQ(run.FindView("LevelSelection") >= 0, direct);
    EXPECT_EQ(run.FindView("Home") >= 0, !direct);
    EXPECT_EQ(run.Find("OnLevelLoaded"), -1) << "nothing plays by itself";
}

INSTANTIATE_TEST_SUITE_P(LevelSelectionRun, OnLaunch, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SwitchOn" : "SwitchOff";
                         });

TEST(LevelSelectionRun, ALockedLevelPlaysOnceAfterItsAdAndItsCompletionLeavesTheProgress) {
    // Level 1 completed: item 2 is the frontier, item 3 locked. The screen is opened twice before
    // the tap, then level 3 is solved with its own solution.
    json actions = json::array({ClickAt(0.5, "LevelsButton"), ClickAt(1.0, "LevelSelectionBackButton"),
                                ClickAt(1.5, "LevelsButton"), ClickAt(2.2, "Level 3")});
    actions = Then(actions, SolutionFrom("level_03_rope.solution.json", "Start Target", 2.2));
    RunSpec spec{{"--fresh", "--level", "1"}, json{{"actions", actions}}.dump(), "", 60 * 9};
    spec.render = false;
    GameRun run = RunGame(spec);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd(rv_level_select)"), 1);
    ASSERT_EQ(run.Count("OnLevelLoaded"), 1) << "one tap, one level, after two openings";
    EXPECT_EQ(run.At(run.Find("OnLevelLoaded"))["args"]["levelNo"], 2);
    ASSERT_GE(run.Find("OnLevelComplete"), 0);
    EXPECT_EQ(run.Progress()["CompletedLevels"], 1) << "a level beyond the frontier moves no progress";
}

TEST(LevelSelectionRun, ALockedLevelStaysLockedWhenItsAdIsNotWatched) {
    NoRewardedAds ads;
    ASSERT_FALSE(ads.folder.empty());
    // Item 3 is locked: its ad is not watched, the screen stays. Item 2, the frontier, plays at once.
    json actions = json::array({ClickAt(0.5, "LevelsButton"), ClickAt(1.2, "Level 3")});
    RunSpec spec{ads.With({"--fresh", "--level", "1"}), json{{"actions", actions}}.dump(), "", 120};
    spec.render = false;
    GameRun run = RunGame(spec);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd(rv_level_select)"), 1);
    EXPECT_EQ(run.Count("OnLevelLoaded"), 0);
    ASSERT_FALSE(run.records.empty());
    EXPECT_EQ(run.records.back()["state"]["views"], json::array({"LevelSelection"}));

    actions.push_back(ClickAt(1.6, "Level 2"));
    spec.script = json{{"actions", actions}}.dump();
    GameRun frontier = RunGame(spec);
    ASSERT_EQ(frontier.Count("OnLevelLoaded"), 1);
    EXPECT_EQ(frontier.At(frontier.Find("OnLevelLoaded"))["args"]["levelNo"], 1);
    EXPECT_EQ(AdCalls(frontier, "ShowRewardedAd"), 1) << "the frontier needs no ad";
}

TEST(ToolLevelRun, AnUnwatchedAdGivesNoToolAndTheChoiceStaysUp) {
    NoRewardedAds ads;
    ASSERT_FALSE(ads.folder.empty());
    // The scissors without the reward: a drag from where they would lie meets the choice screen.
    // Declining then gives the pebble, and the default solution completes the level.
    json actions =
        json::array({ClickAt(0.2, "PlayButton"), ClickAt(1.2, "RateBackButton"), ClickAt(2.0, "Start Target"),
                     ClickAt(3.2, "Scissors Button"), json{{"t", 3.6}, {"type", "down"}, {"world", {0.25, -3.1}}},
                     json{{"t", 3.8}, {"type", "move"}, {"world", {0.0, -1.0}}}, json{{"t", 4.0}, {"type", "up"}}});
    actions = Then(actions, SolutionFrom("level_23_coconut.solution.json", "No Thanks Button", 1.4));
    RunSpec spec{ads.With({"--fresh", "--level", "20"}), json{{"actions", actions}}.dump(), "", 60 * 16};
    spec.render = false;
    GameRun run = RunGame(spec);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd(rv_first_item)"), 1);
    const int drag = run.Find("OnDragStart");
    ASSERT_GE(drag, 0);
    EXPECT_GT(run.RealTime(drag), 4.5) << "nothing is grabbed before the choice is declined";
    EXPECT_GE(run.Find("OnLevelComplete"), 0);
}

TEST(ToolLevelRun, EachToolCostsOneAdAndOwnedToolsSwitchFreely) {
    // Level 21 opens with the choice: scissors (an ad), the tool box, the football (an ad), the tool
    // box, the scissors again (owned: no ad); then the scissors' own solution.
    json actions =
        json::array({ClickAt(0.2, "PlayButton"), ClickAt(1.2, "RateBackButton"), ClickAt(2.0, "Start Target"),
                     ClickAt(3.2, "Scissors Button"), ClickAt(3.7, "Change Tool Button"), ClickAt(4.7, "Ball Button"),
                     ClickAt(5.3, "Change Tool Button"), ClickAt(5.6, "Scissors Button")});
    // (The development ad network grants a reward 0.3 s after the show and has the next one
    // ready 0.5 to 1 s later: the picks leave it that time.)
    json drag = SolutionFrom("level_23_coconut.solution.scissors.json", "Scissors Button", 2.4);
    drag.erase(drag.begin()); // the pick itself is made above
    RunSpec spec{{"--fresh", "--level", "20"}, json{{"actions", Then(actions, drag)}}.dump(), "", 60 * 14};
    spec.render = false;
    GameRun run = RunGame(spec);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd(rv_first_item)"), 1);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd(rv_second_item)"), 1);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd"), 2);
    EXPECT_GE(run.Find("OnLevelComplete"), 0) << "the scissors, picked again, cut the coconut loose";
}

TEST(ToolLevelRun, SwitchedOffRemotelyTheLevelStartsWithThePebbleAndNoChoice) {
    ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    server.SetBody(R"({"ab_test_group": "default", "enable_tool_selection": "false"})");
    // The default solution without its decline: a choice screen left up would swallow the drags.
    json actions = SolutionFrom("level_23_coconut.solution.json", "PlayButton", 8.6);
    for (auto it = actions.begin(); it != actions.end(); ++it)
        if (it->value("object", "") == "No Thanks Button") {
            actions.erase(it);
            break;
        }
    RunSpec spec = ThroughTheLoadingScene(server, {"--fresh", "--level", "20"}, 21.0);
    spec.script = json{{"actions", actions}}.dump();
    GameRun run = RunGame(spec);
    EXPECT_EQ(AdCalls(run, "ShowRewardedAd"), 0);
    EXPECT_GE(run.Find("OnLevelComplete"), 0) << "the pebble was there from the start";
}

} // namespace
} // namespace nudge_test
