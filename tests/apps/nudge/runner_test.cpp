// The game executable as a command: a bad command line is refused before the run, every failed
// run ends with a non-zero status and a message that says why, signals end a headless run
// cleanly, and the developer keys exist only when asked for.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/prefs/pref_store.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string Script(json actions) { return json{{"actions", std::move(actions)}}.dump(); }

struct BadLine {
    const char* name;
    std::vector<std::string> args;
    int frames;
    const char* message;
};

TEST(Runner, RefusesABadCommandLineBeforeTheRun) {
    const BadLine cases[] = {
        {"no end", {}, 0, "a headless run needs to know when to stop"},
        {"dt nan", {"--dt", "nan"}, 10, "--dt expects seconds per frame from 0.0001 to 1 (got \"nan\")"},
        {"dt too long", {"--dt", "5"}, 10, "--dt expects"},
        {"frames negative", {"--frames", "-3"}, 0, "--frames expects a whole number of frames, at least 1"},
        {"frames text", {"--frames", "ten"}, 0, "--frames expects"},
        {"level negative", {"--level", "-1"}, 10, "--level expects a level number"},
        {"unknown event", {"--until", "OnLevelCompleted"}, 10, "--until: there is no event \"OnLevelCompleted\""},
        {"screenshot without drawing", {"--no-render", "--screenshot", "5:x.png"}, 10, "needs drawing"},
        {"screenshot past the end", {"--screenshot", "20:x.png"}, 10, "the run ends after frame 10"},
        {"screenshot frame 0", {"--screenshot", "0:x.png"}, 10, "--screenshot expects FRAME:FILE"},
        {"unknown option", {"--bogus"}, 10, "unknown option"},
    };
    for (const BadLine& c : cases) {
        RunSpec spec;
        spec.args = c.args;
        spec.frames = c.frames;
        spec.render = false;
        spec.expectStatus = 2;
        if (std::find(c.args.begin(), c.args.end(), "--screenshot") != c.args.end()) spec.render = true;
        if (std::find(c.args.begin(), c.args.end(), "--no-render") != c.args.end()) spec.render = true;
        GameRun run = RunGame(spec);
        EXPECT_NE(run.log.find(c.message), std::string::npos) << c.name << ":\n" << run.log;
        EXPECT_TRUE(run.records.empty()) << c.name << ": the run started";
    }
}

TEST(Runner, AFailedRunEndsWithStatus1AndSaysWhy) {
    // The watched event never comes: level 1 is not solved in half a second.
    {
        GameRun run = RunGame({{"--fresh", "--until", "OnLevelComplete"}, "", "", 30, false, "", false, 1});
        EXPECT_NE(run.log.find("--until OnLevelComplete: the event did not happen in 30 frames"), std::string::npos)
            << run.log;
        EXPECT_FALSE(run.Progress().is_null()) << "the run still ends with its RunEnd record";
    }
    // A screenshot into a folder that does not exist.
    {
        RunSpec spec{{"--fresh", "--screenshot", "2:/nonexistent-folder/shot.png"}, "", "", 3};
        spec.expectStatus = 1;
        GameRun run = RunGame(spec);
        EXPECT_NE(run.log.find("a screenshot could not be written"), std::string::npos) << run.log;
    }
    // The run stops at its event before the frame of the screenshot.
    {
        RunSpec spec{{"--fresh", "--until", "OnLevelLoaded", "--screenshot", "500:late.png"}, "", "", 0};
        spec.expectStatus = 1;
        GameRun run = RunGame(spec);
        EXPECT_NE(run.log.find("before every screenshot was taken"), std::string::npos) << run.log;
    }
}

TEST(Runner, ContentThatDoesNotLoadEndsTheRunWithStatus2) {
    const std::string folder = RunFolder("nudge-content");
    ASSERT_FALSE(folder.empty());
    const fs::path root = fs::path(folder) / "content";
    struct Case {
        const char* file;
        const char* text;
    };
    // Levels load when played: Play opens level 2 (stored level 1), the broken one; the run goes on
    // (its error panel leads home) and ends with the status.
    const std::string play = R"({"actions": [{"t": 0.5, "type": "click", "object": "PlayButton"}]})";
    for (const Case& c : {Case{"scenes/game.json", "{ not json"}, Case{"levels/level_02_fruit.json", "[1, 2"}}) {
        fs::remove_all(root);
        fs::copy(SourcePath("content"), root, fs::copy_options::recursive);
        std::ofstream(root / c.file) << c.text;
        RunSpec spec{{"--fresh", "--level", "1"}, play, "", 120};
        spec.render = false;
        spec.contentDir = root.string();
        spec.expectStatus = 2;
        GameRun run = RunGame(spec);
        EXPECT_NE(run.log.find(c.file), std::string::npos) << "the broken file is named:\n" << run.log;
        ASSERT_FALSE(run.records.empty());
        EXPECT_EQ(run.records.back()["event"], "RunEnd");
    }
    fs::remove_all(folder);
}

// Starts a run in the background, sends sig once the level has loaded and returns the status.
int StopWithSignal(const RunSpec& spec, int sig, std::vector<json>& records) {
    std::string folder = RunFolder("nudge-signal");
    if (folder.empty()) return -1;
    std::string cmd = "exec " + GameCommand(spec, folder);
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The real time it takes to get there is the host's; the log says when.
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 6000 && !ended; ++i) {
        records = ReadEvents(folder + "/events.jsonl");
        bool loaded = false;
        for (const json& r : records) loaded = loaded || r.value("event", "") == "OnLevelLoaded";
        if (loaded) break;
        ended = waitpid(pid, &status, WNOHANG) == pid;
        usleep(10000);
    }
    if (ended) {
        ADD_FAILURE() << "the run ended before its level loaded";
    } else {
        kill(pid, sig);
        waitpid(pid, &status, 0);
    }
    records = ReadEvents(folder + "/events.jsonl");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(Runner, SigtermAndSigintEndAHeadlessRunCleanly) {
    for (bool render : {false, true})
        for (int sig : {SIGTERM, SIGINT}) {
            RunSpec spec{{"--fresh"}, "", "", 1000000};
            spec.render = render;
            std::vector<json> records;
            EXPECT_EQ(StopWithSignal(spec, sig, records), 128 + sig) << "render " << render;
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.back()["event"], "RunEnd");
            EXPECT_EQ(records.back()["args"]["signal"], sig == SIGTERM ? "SIGTERM" : "SIGINT");
        }
}

TEST(Runner, APointerDraggedFarOffTheScreenStopsAtItsEdge) {
    // Level 1's ball grabbed and dragged towards x = -1e20: it is pulled to the left edge and
    // stays a body of finite position; the level is not solved by it.
    json actions = json::array({{{"t", 1.2}, {"type", "click"}, {"object", "Start Target"}},
                                {{"t", 2.0}, {"type", "down"}, {"world", {-1.8, 2.02}}},
                                {{"t", 2.1}, {"type", "move"}, {"world", {-1e20, 0.0}}},
                                {{"t", 3.2}, {"type", "up"}}});
    RunSpec spec{{"--fresh"}, Script(actions), "", 240};
    spec.render = false;
    GameRun run = RunGame(spec);
    EXPECT_GE(run.Find("OnDragStart"), 0);
    EXPECT_EQ(run.Find("OnTaskComplete"), -1);
    EXPECT_EQ(run.Find("OnLevelComplete"), -1);
}

TEST(Runner, AStoredLevelAtTheIntegerLimitPlays) {
    // A damaged or edited store: the level, the progress and the rate schedule at INT_MAX. Play
    // and the rate check count on from them (an overflow would end a sanitizer build here).
    const std::string folder = RunFolder("nudge-limit");
    ASSERT_FALSE(folder.empty());
    RunSpec spec{{}, Script(json::array({{{"t", 0.2}, {"type", "click"}, {"object", "PlayButton"}}})), "", 120};
    spec.prefsFile = folder + "/prefs.db";
    spec.render = false;
    {
        auto store = nudge::PrefStore::Open(spec.prefsFile);
        for (const char* key : {"CurrentLevel", "CompletedLevels", "ShowRateUsLevel"}) store->SetInt(key, INT_MAX);
    }
    GameRun run = RunGame(spec);
    int loaded = run.Find("OnLevelLoaded");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(run.Progress()["CompletedLevels"], 1000000);
    fs::remove_all(folder);
}

TEST(Runner, TheShowcaseDrawsHeadless) {
    RunSpec spec{{"--showcase"}, "", "", 240};
    GameRun run = RunGame(spec);
    EXPECT_FALSE(run.Progress().is_null());
}

// Game seconds run in the whole run (time of the final record).
double GameSeconds(const GameRun& run) { return run.records.back()["time"].get<double>(); }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Runner, DeveloperKeysOnlyWithTheirFlag) {
    // S: slow motion; D: the physics shapes over the picture. Without --debug-keys neither does
    // anything; with it, slow motion slows the game and even then never ends a pause.
    json keys =
        json::array({{{"frame", 5}, {"type", "key"}, {"key", "s"}}, {{"frame", 6}, {"type", "key"}, {"key", "d"}}});
    auto shot = [](const std::string& name) { return "60:" + (fs::temp_directory_path() / name).string(); };
    std::string plain = shot("nudge-keys-none.png"), without = shot("nudge-keys-off.png"),
                with = shot("nudge-keys-on.png");
    GameRun none = RunGame({{"--fresh", "--screenshot", plain}, "", "", 60});
    GameRun off = RunGame({{"--fresh", "--screenshot", without}, Script(keys), "", 60});
    GameRun on = RunGame({{"--fresh", "--debug-keys", "--screenshot", with}, Script(keys), "", 60});
    ASSERT_FALSE(none.records.empty());
    ASSERT_FALSE(off.records.empty());
    ASSERT_FALSE(on.records.empty());
    EXPECT_NEAR(GameSeconds(off), 1.0, 1e-3);
    EXPECT_NEAR(GameSeconds(on), (5.0 + 55.0 * 0.2) / 60.0, 0.01);
    const std::string png = FileText(plain.substr(3));
    EXPECT_FALSE(png.empty());
    EXPECT_EQ(FileText(without.substr(3)), png) << "a key without --debug-keys changed the picture";
    EXPECT_NE(FileText(with.substr(3)), png) << "D did not draw the physics view";

    // Paused from the home screen's level (stored level 1), then S twice: still paused.
    json paused = json::array({{{"t", 0.2}, {"type", "click"}, {"object", "PlayButton"}},
                               {{"t", 0.4}, {"type", "click"}, {"object", "Start Target"}},
                               {{"t", 0.6}, {"type", "click"}, {"object", "PauseButton"}},
                               {{"t", 0.8}, {"type", "key"}, {"key", "s"}},
                               {{"t", 1.0}, {"type", "key"}, {"key", "s"}}});
    RunSpec spec{{"--fresh", "--level", "1", "--debug-keys"}, Script(paused), "", 80};
    spec.render = false;
    GameRun run = RunGame(spec);
    ASSERT_GE(run.FindView("Pause"), 0);
    EXPECT_NEAR(run.records.back()["state"]["timeScale"].get<double>(), 0.0001, 1e-9);
}

} // namespace
} // namespace nudge_test
