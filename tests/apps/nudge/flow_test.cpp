// The screen flow end to end: the executable is run headless with scripted taps and clicks,
// and its event log (bus events, screen changes, stored progress) is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/prefs/pref_store.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;

constexpr double kPausedScale = 0.0001;

// The actions of the shipped solution of a level (its file names the level).
json SolutionActions(int level) {
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("content/levels"))) {
        if (e.path().string().find(".solution.json") == std::string::npos) continue;
        json doc = json::parse(std::ifstream(e.path()));
        if (doc.value("level", -1) == level) return doc["actions"];
    }
    ADD_FAILURE() << "no solution for level " << level;
    return json::array();
}

std::string Script(json actions) { return json{{"actions", std::move(actions)}}.dump(); }

json Plus(json actions, std::initializer_list<json> more) {
    for (const json& a : more) actions.push_back(a);
    return actions;
}

// Opening of a first launch: the start target is tapped.
json FirstLaunchStart() { return json::array({ClickAt(1.2, "Start Target")}); }

// Level 1 solved on a fresh store: the moments of its task and level completion (real seconds).
struct Solved {
    double task = 0, complete = 0;
};
const Solved& LevelOneSolved() {
    static Solved s = [] {
        RunSpec spec;
        spec.args = {"--fresh", "--until", "OnLevelComplete"};
        spec.script = Script(SolutionActions(0));
        spec.frames = 60 * 30;
        GameRun run = RunGame(spec);
        Solved out;
        int task = run.Find("OnTaskComplete"), complete = run.Find("OnLevelComplete");
        EXPECT_GE(task, 0);
        EXPECT_GE(complete, 0);
        if (task >= 0) out.task = run.RealTime(task);
        if (complete >= 0) out.complete = run.RealTime(complete);
        return out;
    }();
    return s;
}

int Frames(double seconds) { return int(seconds * 60.0) + 1; }

TEST(GameFlow, FirstLaunchGoesStraightIntoLevelOneWithoutHomeOrFade) {
    GameRun run = RunGame({{"--fresh"}, "", "", 60});
    std::vector<std::string> bus = run.BusEvents();
    ASSERT_GE(bus.size(), 2u);
    EXPECT_EQ(bus[0], "OnPreLoadGame");
    int loaded = run.Find("OnLevelLoaded");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(run.At(loaded)["args"]["levelNo"], 0);
    EXPECT_LE(run.At(loaded)["frame"].get<int>(), 2) << "the loading scene hands over after its first frame";
    EXPECT_EQ(run.Find("OnPlayFade"), -1);
    EXPECT_EQ(run.FindView("Home"), -1);
    EXPECT_GE(run.FindView("LevelStart"), 0);
    EXPECT_EQ(run.Progress()["CurrentLevel"], 0);
}

struct ContinueCase {
    const char* name;
    double clickAfter; // seconds after the level completion; < 0: no click (automatic continue)
    double loadAfter;  // when the next level loads, seconds after the completion
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class ContinueTest : public testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueTest, LoadsTheNextLevelOnce) {
    const ContinueCase& c = GetParam();
    const Solved& solved = LevelOneSolved();
    json actions = SolutionActions(0);
    if (c.clickAfter >= 0) actions = Plus(actions, {ClickAt(solved.complete + c.clickAfter, "ContinueButton")});
    GameRun run = RunGame({{"--fresh"}, Script(actions), "", Frames(solved.complete + 8.0)});

    int complete = run.Find("OnLevelComplete");
    ASSERT_GE(complete, 0);
    EXPECT_EQ(run.Count("OnCompleteContinue", complete), 1);
    EXPECT_EQ(run.Count("OnPreLoadGame", complete), 1) << "the next level loads exactly once";
    int next = run.Find("OnLevelLoaded", complete);
    ASSERT_GE(next, 0);
    EXPECT_EQ(run.At(next)["args"]["levelNo"], 1);
    EXPECT_NEAR(run.RealTime(next) - run.RealTime(complete), c.loadAfter, 0.1);
    EXPECT_GE(run.FindView("Complete", complete), 0);
    EXPECT_EQ(run.Progress()["CurrentLevel"], 1);
    EXPECT_EQ(run.Progress()["CompletedLevels"], 1);
}

INSTANTIATE_TEST_SUITE_P(AutomaticAndManual, ContinueTest,
                         testing::Values(ContinueCase{"Automatic", -1.0, 5.25},
                                         ContinueCase{"ButtonWithin5s", 1.0, 1.0}),
                         [](const testing::TestParamInfo<ContinueCase>& i) { return std::string(i.param.name); });

TEST(GameFlow, RetryAtTheFrontierPlaysTheSameLevelAgainAndCancelsTheAutomaticContinue) {
    const Solved& solved = LevelOneSolved();
    json actions = Plus(SolutionActions(0), {ClickAt(solved.complete + 1.0, "RetryButton")});
    GameRun run = RunGame({{"--fresh"}, Script(actions), "", Frames(solved.complete + 8.0)});
    int complete = run.Find("OnLevelComplete");
    ASSERT_GE(complete, 0);
    EXPECT_EQ(run.Count("OnPreLoadGame", complete), 1);
    int again = run.Find("OnLevelLoaded", complete);
    ASSERT_GE(again, 0);
    EXPECT_EQ(run.At(again)["args"]["levelNo"], 0);
    EXPECT_EQ(run.Progress()["CurrentLevel"], 0);
    EXPECT_EQ(run.Progress()["CompletedLevels"], 1);
}

// Buttons pressed during play (after the start target was tapped on a first launch).
struct PlayCase {
    const char* name;
    std::vector<std::string> buttons;  // clicked 0.5 s apart from 2.0 s on
    std::vector<std::string> busAfter; // bus events from the first click on, in order
    std::string finalView;
    int currentLevel, completedLevels;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class PlayButtonsTest : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayButtonsTest, RunTheirSequence) {
    const PlayCase& c = GetParam();
    json actions = FirstLaunchStart();
    for (size_t i = 0; i < c.buttons.size(); ++i) actions.push_back(ClickAt(2.0 + 0.5 * double(i), c.buttons[i]));
    GameRun run = RunGame({{"--fresh"}, Script(actions), "", Frames(2.0 + 0.5 * double(c.buttons.size()) + 1.5)});

    int start = run.Find("OnLevelStart");
    ASSERT_GE(start, 0) << "the start target did not start the level";
    std::vector<std::string> after;
    for (size_t i = size_t(start) + 1; i < run.records.size(); ++i)
        if (run.records[i]["kind"] == "bus" && run.RealTime(int(i)) >= 1.99) after.push_back(run.records[i]["event"]);
    std::vector<std::string> expected = c.busAfter;
    ASSERT_GE(after.size(), expected.size());
    after.resize(expected.size());
    EXPECT_EQ(after, expected);

    json views = json::array();
    for (int i = int(run.records.size()) - 1; i >= 0; --i)
        if (run.records[size_t(i)]["event"] == "State") {
            views = run.records[size_t(i)]["args"]["views"];
            EXPECT_NEAR(run.records[size_t(i)]["args"]["timeScale"].get<double>(), 1.0, 1e-6);
            break;
        }
    EXPECT_EQ(views, json::array({c.finalView}));
    EXPECT_EQ(run.Progress()["CurrentLevel"], c.currentLevel);
    EXPECT_EQ(run.Progress()["CompletedLevels"], c.completedLevels);
}

INSTANTIATE_TEST_SUITE_P(
    InGame, PlayButtonsTest,
    testing::Values(
        PlayCase{"Restart",
                 {"RestartButton"},
                 {"OnPlayFade", "OnUnloadLevel", "OnPreLoadGame", "OnLevelLoaded"},
                 "LevelStart",
                 0,
                 0},
        PlayCase{"HomeFromPause", {"PauseButton", "PauseHomeButton"}, {"OnPlayFade", "OnUnloadLevel"}, "Home", 0, 0},
        PlayCase{"RestartFromPause",
                 {"PauseButton", "PauseRestartButton"},
                 {"OnPlayFade", "OnUnloadLevel", "OnPreLoadGame", "OnLevelLoaded"},
                 "LevelStart",
                 0,
                 0},
        PlayCase{"SkipWithTheAdWatched",
                 {"SkipButton"},
                 {"OnPlayFade", "OnUnloadLevel", "OnLevelSkip", "OnPreLoadGame", "OnLevelLoaded"},
                 "LevelStart",
                 1,
                 1}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

TEST(GameFlow, AFruitInTheBowlCountsOnceAndCanNoLongerBeGrabbed) {
    // Level 2's solution up to the first fruit's drop; then presses on that fruit (in the bowl)
    // and on one still on the ground.
    json actions = json::array();
    for (const json& a : SolutionActions(1))
        if (a.value("t", 0.0) < 4.0) actions.push_back(a);
    ASSERT_FALSE(actions.empty());
    actions = Plus(actions, {{{"t", 4.6}, {"type", "down"}, {"object", "Pear"}},
                             {{"t", 4.9}, {"type", "up"}},
                             {{"t", 5.4}, {"type", "down"}, {"object", "Apple"}},
                             {{"t", 5.7}, {"type", "up"}}});
    GameRun run = RunGame({{"--fresh", "--level", "1"}, Script(actions), "", Frames(6.5)});
    std::vector<std::string> grabbed;
    for (const json& r : run.records)
        if (r["event"] == "OnDragStart") grabbed.push_back(r["args"]["quadeo"]);
    EXPECT_EQ(grabbed, (std::vector<std::string>{"Pear", "Apple"})) << "the pear in the bowl was grabbed again";
    EXPECT_EQ(run.Find("OnTaskComplete"), -1);
}

TEST(GameFlow, PauseSetsTheTimeScaleAndTheRealTimeDelaysStillRun) {
    // The rate prompt due at stored level 4 comes 0.75 s of real time after the load, also while
    // the game is paused.
    {
        json actions =
            json::array({ClickAt(0.2, "PlayButton"), ClickAt(0.4, "Start Target"), ClickAt(0.6, "PauseButton")});
        GameRun run = RunGame({{"--fresh", "--level", "4"}, Script(actions), "", 90});
        int paused = run.FindView("Pause");
        ASSERT_GE(paused, 0);
        EXPECT_NEAR(run.At(paused)["args"]["timeScale"].get<double>(), kPausedScale, 1e-9);
        int rate = run.FindView("Rate", paused);
        ASSERT_GE(rate, 0) << "the rate prompt did not come during the pause";
        EXPECT_NEAR(run.RealTime(rate) - run.RealTime(run.Find("OnLevelLoaded")), 0.75, 0.04);
        EXPECT_NEAR(run.At(rate)["args"]["timeScale"].get<double>(), kPausedScale, 1e-9);
    }
    // Pausing right after the task is done: the level still completes 2 s later and the complete
    // screen follows 0.25 s after that, with the time scale still at 0.0001.
    {
        const Solved& solved = LevelOneSolved();
        json actions = Plus(SolutionActions(0), {ClickAt(solved.task + 0.3, "PauseButton")});
        GameRun run = RunGame({{"--fresh"}, Script(actions), "", Frames(solved.task + 3.5)});
        int task = run.Find("OnTaskComplete");
        int complete = run.Find("OnLevelComplete");
        ASSERT_GE(task, 0);
        ASSERT_GE(complete, 0);
        EXPECT_NEAR(run.RealTime(complete) - run.RealTime(task), 2.0, 0.04);
        int shown = run.FindView("Complete", complete);
        ASSERT_GE(shown, 0);
        EXPECT_NEAR(run.RealTime(shown) - run.RealTime(complete), 0.25, 0.04);
        EXPECT_NEAR(run.At(shown)["args"]["timeScale"].get<double>(), kPausedScale, 1e-9);
    }
}

// Level 1's solution with the level start delayed by the fades' 1.5 s cover after the tap.
json SolutionWithFades() {
    json actions = SolutionActions(0);
    for (size_t i = 1; i < actions.size(); ++i) actions[i]["t"] = actions[i]["t"].get<double>() + 1.5;
    return actions;
}

class PauseBeforeCompletionTest : public testing::TestWithParam<bool> {};

TEST_P(PauseBeforeCompletionTest, DoesNotCarryIntoTheNextLevel) {
    // A pause pressed between the task and the level completion. Fades off: the complete screen
    // hides the pause overlay, and the next level must still play at normal speed. Fades on: the
    // win fade crawls while paused, and its cover must let the pause screen's Resume through.
    // Either way the next level's start target answers and its bodies can be grabbed.
    const bool fades = GetParam();
    std::vector<std::string> args = {"--fresh"};
    if (fades) args.push_back("--fades");
    json solution = fades ? SolutionWithFades() : SolutionActions(0);
    std::vector<std::string> probeArgs = args;
    probeArgs.insert(probeArgs.end(), {"--until", "OnLevelComplete"});
    RunSpec first{probeArgs, Script(solution), "", 60 * 30};
    first.render = false;
    GameRun probe = RunGame(first);
    int probeTask = probe.Find("OnTaskComplete");
    ASSERT_GE(probeTask, 0);
    const double task = probe.RealTime(probeTask);

    json actions = Plus(solution, {ClickAt(task + 0.3, "PauseButton")});
    if (fades) actions.push_back(ClickAt(task + 1.0, "ResumeButton"));
    RunSpec second{args, Script(actions), "", Frames(task + 12.0)};
    second.render = false;
    GameRun toNext = RunGame(second);
    int nextLoad = toNext.Find("OnLevelLoaded", toNext.Find("OnLevelComplete"));
    ASSERT_GE(toNext.Find("OnLevelComplete"), 0) << "the level never completed";
    ASSERT_GE(nextLoad, 1) << "the next level never loaded";
    const double loaded = toNext.RealTime(nextLoad);

    actions = Plus(actions, {ClickAt(loaded + 1.5, "Start Target"),
                             {{"t", loaded + 4.5}, {"type", "down"}, {"object", "Pear"}},
                             {{"t", loaded + 4.8}, {"type", "up"}}});
    GameRun run = RunGame({args, Script(actions), "", Frames(loaded + 5.5)});
    int complete = run.Find("OnLevelComplete");
    ASSERT_GE(complete, 0);
    int paused = run.FindView("Pause");
    ASSERT_GE(paused, 0);
    EXPECT_LT(run.RealTime(paused), run.RealTime(complete)) << "the pause came before the completion";
    int next = run.Find("OnLevelLoaded", complete);
    ASSERT_GE(next, 0) << "the next level never loaded";
    EXPECT_EQ(run.At(next)["args"]["levelNo"], 1);
    EXPECT_NEAR(run.At(next)["state"]["timeScale"].get<double>(), 1.0, 1e-6);
    EXPECT_GE(run.Find("OnLevelStart", next), 0) << "the start target did not answer";
    EXPECT_GE(run.Find("OnDragStart", next), 0) << "the fruit could not be grabbed";
    const json& end = run.records.back()["state"];
    EXPECT_EQ(end["cover"], false);
    EXPECT_NEAR(end["timeScale"].get<double>(), 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FadesOffAndOn, PauseBeforeCompletionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Fades" : "NoFades");
                         });

TEST(GameFlow, RatePromptFollowsTheStoredScheduleFromItsInitialValues) {
    // Initial values: rate level 0 in the store, moved by the loading scene to 4 (the first prompt
    // at level number 5), an interval of 5. Stored level | prompt on its load | rate level after.
    struct Case {
        int level;
        bool shown;
        int rateLevelAfter;
    };
    for (const Case& c : {Case{0, false, 4}, Case{3, false, 4}, Case{4, true, 9}, Case{7, true, 9}}) {
        json actions = c.level == 0 ? json::array() : json::array({ClickAt(0.2, "PlayButton")});
        GameRun run = RunGame({{"--fresh", "--level", std::to_string(c.level)}, Script(actions), "", 90});
        int loaded = run.Find("OnLevelLoaded");
        ASSERT_GE(loaded, 0) << "level " << c.level;
        int rate = run.FindView("Rate", loaded);
        EXPECT_EQ(rate >= 0, c.shown) << "level " << c.level;
        if (rate >= 0) {
            EXPECT_NEAR(run.RealTime(rate) - run.RealTime(loaded), 0.75, 0.04);
        }
        EXPECT_EQ(run.Progress()["RateLevel"], c.rateLevelAfter) << "level " << c.level;
    }

    // Completing level 5 (stored 4) and continuing: the prompt came on its load, not on the next.
    {
        json actions = json::array({ClickAt(0.2, "PlayButton"), ClickAt(1.2, "RateBackButton")});
        for (const json& a : SolutionActions(4)) {
            // Stored level 4's own solution, without the clicks this opening already makes.
            const std::string clicked = a.value("type", "") == "click" ? a.value("object", "") : "";
            if (clicked != "PlayButton" && clicked != "RateBackButton") actions.push_back(a);
        }
        GameRun probe =
            RunGame({{"--fresh", "--level", "4", "--until", "OnLevelComplete"}, Script(actions), "", 60 * 20});
        int complete = probe.Find("OnLevelComplete");
        ASSERT_GE(complete, 0) << "level 5 was not solved";
        actions.push_back(ClickAt(probe.RealTime(complete) + 1.0, "ContinueButton"));
        GameRun run =
            RunGame({{"--fresh", "--level", "4"}, Script(actions), "", Frames(probe.RealTime(complete) + 3.0)});
        EXPECT_GE(run.FindView("Rate"), 0);
        int next = run.Find("OnLevelLoaded", run.Find("OnLevelComplete"));
        ASSERT_GE(next, 0);
        EXPECT_EQ(run.At(next)["args"]["levelNo"], 5);
        EXPECT_EQ(run.FindView("Rate", next), -1);
        EXPECT_EQ(run.Progress()["RateLevel"], 9);
    }

    // A player who rated with the fourth star or more never sees it.
    RunSpec rated;
    const std::string folder = RunFolder("nudge-rated");
    ASSERT_FALSE(folder.empty());
    rated.prefsFile = folder + "/prefs.db";
    {
        auto store = nudge::PrefStore::Open(rated.prefsFile);
        store->SetInt("GameRated", 7);
        store->SetInt("CompletedLevels", 6);
        store->SetInt("CurrentLevel", 6);
    }
    rated.script = Script(json::array({ClickAt(0.2, "PlayButton")}));
    rated.frames = 120;
    GameRun none = RunGame(rated);
    EXPECT_GE(none.Find("OnLevelLoaded"), 0);
    EXPECT_EQ(none.FindView("Rate"), -1);
}

// From the home screen (stored level 1): play, then tap the start target.
json PlayFromHome(double play, double start) {
    return json::array({ClickAt(play, "PlayButton"), ClickAt(start, "Start Target")});
}

TEST(GameFlow, FadesOffRunEveryCallbackAtOnce) {
    GameRun run = RunGame({{"--fresh", "--level", "1"}, Script(PlayFromHome(0.3, 1.6)), "", 150});
    int fade = run.Find("OnPlayFade"), preload = run.Find("OnPreLoadGame");
    ASSERT_GE(fade, 0);
    ASSERT_GE(preload, 0);
    EXPECT_EQ(run.At(fade)["frame"], run.At(preload)["frame"]);
    int fadeIn = run.Find("OnPlayLevelStartFadeIn"), start = run.Find("OnLevelStart");
    ASSERT_GE(fadeIn, 0);
    ASSERT_GE(start, 0);
    EXPECT_EQ(run.At(fadeIn)["frame"], run.At(start)["frame"]);
    for (const json& r : run.records) {
        if (!r.contains("state")) continue;
        EXPECT_EQ(r["state"]["cover"], false) << r.dump();
        EXPECT_EQ(r["state"]["camera"]["size"], 5.0) << r.dump();
    }
}

TEST(GameFlow, FadesOnCoverTheScreenAndZoomOnTheStartTarget) {
    GameRun run = RunGame({{"--fresh", "--level", "1", "--fades"}, Script(PlayFromHome(0.3, 2.9)), "", 450});
    int fade = run.Find("OnPlayFade"), preload = run.Find("OnPreLoadGame");
    ASSERT_GE(fade, 0);
    ASSERT_GE(preload, 0);
    EXPECT_NEAR(run.At(preload)["time"].get<double>() - run.At(fade)["time"].get<double>(), 1.0, 0.04);
    EXPECT_NEAR(run.At(preload)["state"]["coverAlpha"].get<double>(), 1.0, 0.02) << "the level loads at full cover";

    int fadeIn = run.Find("OnPlayLevelStartFadeIn"), start = run.Find("OnLevelStart");
    ASSERT_GE(fadeIn, 0);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(run.At(start)["time"].get<double>() - run.At(fadeIn)["time"].get<double>(), 1.5, 0.04);
    const json& atStart = run.At(start)["state"];
    EXPECT_NEAR(atStart["coverAlpha"].get<double>(), 1.0, 0.02);
    // At full cover the camera is three quarters into its zoom on the target (above the centre).
    EXPECT_LT(atStart["camera"]["size"].get<double>(), 4.0);
    EXPECT_GT(atStart["camera"]["y"].get<double>(), 0.3);

    // Afterwards the level camera is back at its framing and the cover is gone.
    const json& end = run.records.back()["state"];
    EXPECT_NEAR(end["camera"]["size"].get<double>(), 5.0, 1e-3);
    EXPECT_NEAR(end["camera"]["y"].get<double>(), 0.0, 1e-3);
    EXPECT_EQ(end["cover"], false);
}

} // namespace
} // namespace nudge_test
