// Every level ships a solution: a scripted input that, replayed on a fresh store with that level
// as the frontier, completes the level. Checked through the executable and its stored progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/prefs/pref_store.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

// The level file name a solution file is for: LEVEL.json for LEVEL.solution.json and for each
// further way, LEVEL.solution.WAY.json ("" for other files).
std::string LevelFileOf(const std::string& name) {
    const size_t at = name.find(".solution.");
    if (at == std::string::npos || at == 0 || name.size() < 5 || name.substr(name.size() - 5) != ".json") return "";
    return name.substr(0, at) + ".json";
}

std::vector<std::string> SolutionFiles() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("content/levels")))
        if (!LevelFileOf(e.path().filename().string()).empty()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The levels list of the game scene's LevelController, in play order.
void FindLevels(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        auto it = node.find("levels");
        if (it != node.end() && it->is_array()) {
            for (const auto& l : *it) out.push_back(l.get<std::string>());
            return;
        }
        for (const auto& [key, value] : node.items()) FindLevels(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) FindLevels(value, out);
    }
}

std::vector<std::string> LevelList() {
    std::vector<std::string> out;
    FindLevels(nlohmann::json::parse(std::ifstream(SourcePath("content/scenes/game.json"))), out);
    return out;
}

// Real seconds between the task and the level completing: 2, or 7 for a level that a toilet
// completes itself (its fade request comes 7 s after its task).
double CompletionDelay(const std::string& levelFile) {
    std::ifstream in(levelFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("\"type\": \"Toilet\"") != std::string::npos ? 7.0 : 2.0;
}

class SolutionTest : public testing::TestWithParam<std::string> {};

TEST(SolutionFiles, EveryLevelHasOneAndEveryWayHasItsLevel) {
    const std::string folder = SourcePath("content/levels");
    int levels = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        // Level files only (the level pictures live in a folder beside them).
        if (!e.is_regular_file() || e.path().extension() != ".json" || !LevelFileOf(name).empty()) continue;
        ++levels;
        const std::string stem = name.substr(0, name.size() - 5);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + stem + ".solution.json")) << name << " has no solution";
    }
    EXPECT_GE(levels, 3);
    for (const std::string& file : SolutionFiles()) {
        const std::string level = LevelFileOf(std::filesystem::path(file).filename().string());
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + level)) << file << " solves no level (" << level << ")";
    }
}

TEST_P(SolutionTest, CompletesItsLevelAndAdvancesTheStoredProgress) {
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(GetParam()));
    ASSERT_TRUE(doc.contains("level")) << GetParam();
    const int level = doc["level"].get<int>();
    // The solution names the level it solves by its place in the game scene's list.
    const std::string stem = std::filesystem::path(GetParam()).filename().string();
    const std::string levelPath = "levels/" + LevelFileOf(stem);
    std::vector<std::string> list = LevelList();
    auto place = std::find(list.begin(), list.end(), levelPath);
    ASSERT_NE(place, list.end()) << levelPath << " is not in the levels list of content/scenes/game.json";
    EXPECT_EQ(level, int(place - list.begin())) << GetParam() << ": \"level\" must be the index of " << levelPath
                                                << " in the levels list of content/scenes/game.json";

    RunSpec spec;
    spec.args = {"--fresh", "--level", std::to_string(level), "--until", "OnLevelComplete"};
    spec.scriptFile = GetParam();
    spec.keepPrefs = true;
    spec.frames = 60 * 40;
    GameRun run = RunGame(spec);

    int loaded = run.Find("OnLevelLoaded");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(run.At(loaded)["args"]["levelNo"], level);
    int task = run.Find("OnTaskComplete", loaded);
    ASSERT_GE(task, 0) << "the task was never completed";
    int complete = run.Find("OnLevelComplete", task);
    ASSERT_GE(complete, 0) << "the level was never completed";
    EXPECT_EQ(run.Count("OnTaskComplete"), 1);
    EXPECT_NEAR(run.RealTime(complete) - run.RealTime(task), CompletionDelay(SourcePath("content/" + levelPath)), 0.05)
        << "completion waits 2 s of real time after the task (7 s when a toilet completes the level)";

    // The store the run wrote, read back from its file.
    auto store = nudge::PrefStore::Open(run.folder + "/prefs.db");
    EXPECT_EQ(store->GetInt("CompletedLevels", -1), level + 1);
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), level + 1);
}

// What a level does from the player's tap on its start target to its completion, as frames after
// its load: bus events, sounds and vibrations, with the run's absolute times left out.
std::vector<std::string> LevelStory(const GameRun& run, int loaded) {
    std::vector<std::string> out;
    const int start = run.At(loaded)["frame"].get<int>();
    for (size_t i = size_t(std::max(run.Find("OnLevelStart", loaded), 0)); i < run.records.size(); ++i) {
        const nlohmann::json& r = run.records[i];
        const std::string kind = r.value("kind", "");
        if (kind != "bus" && kind != "audio" && kind != "haptic") continue;
        nlohmann::json args = r["args"];
        for (const char* key : {"atFrame", "atTime", "atRealtime"}) args.erase(key);
        out.push_back(std::to_string(r["frame"].get<int>() - start) + " " + r["event"].get<std::string>() + " " +
                      args.dump());
        if (r["event"] == "OnLevelComplete") break;
    }
    return out;
}

// The second level played straight after the first in one run (the game goes on by itself): it must
// play as in a fresh game that starts on it, to the frame. Without banners: one that comes during
// play reframes the world, and the solution's world points reach the game through the screen.
TEST(SolutionReplay, ALevelPlayedAfterAnotherGoesAsInAFreshGame) {
    const std::vector<std::string> noBanner = {"--ad-network", "editor", "--ad-profile", "no-banner"};
    nlohmann::json first =
        nlohmann::json::parse(std::ifstream(SourcePath("content/levels/level_01_basket.solution.json")));
    nlohmann::json second =
        nlohmann::json::parse(std::ifstream(SourcePath("content/levels/level_02_fruit.solution.json")));
    ASSERT_EQ(first["level"], 0);
    ASSERT_EQ(second["level"], 1);

    RunSpec alone;
    alone.args = {"--fresh", "--level", "1", "--until", "OnLevelComplete"};
    alone.args.insert(alone.args.end(), noBanner.begin(), noBanner.end());
    alone.script = nlohmann::json{{"actions", second["actions"]}}.dump();
    alone.frames = 60 * 30;
    alone.render = false;
    GameRun fresh = RunGame(alone);
    const int freshLoad = fresh.Find("OnLevelLoaded");
    ASSERT_GE(freshLoad, 0);
    ASSERT_GE(fresh.Find("OnLevelComplete", freshLoad), 0) << "the solution solves the level in a fresh game";

    // The first level solved; the game goes on to the next by itself a few seconds later.
    RunSpec probeSpec;
    probeSpec.args = noBanner;
    probeSpec.args.push_back("--fresh");
    probeSpec.script = nlohmann::json{{"actions", first["actions"]}}.dump();
    probeSpec.frames = 60 * 16;
    probeSpec.render = false;
    GameRun probe = RunGame(probeSpec);
    const int probeLoad = probe.Find("OnLevelLoaded", probe.Find("OnLevelComplete"));
    ASSERT_GT(probeLoad, 0) << "the next level never loaded";
    const int nextLoadFrame = probe.At(probeLoad)["frame"].get<int>();
    nlohmann::json actions = first["actions"];
    // The second level's actions after its load, moved by the frames its load moved.
    const double freshLoadTime = fresh.RealTime(freshLoad);
    const double shift = double(nextLoadFrame - fresh.At(freshLoad)["frame"].get<int>()) / 60.0;
    for (nlohmann::json a : second["actions"]) {
        if (a["t"].get<double>() <= freshLoadTime) continue; // the home screen's button
        a["t"] = a["t"].get<double>() + shift;
        actions.push_back(a);
    }
    RunSpec bothSpec;
    bothSpec.args = probeSpec.args;
    bothSpec.script = nlohmann::json{{"actions", actions}}.dump();
    bothSpec.frames = nextLoadFrame + 60 * 15;
    bothSpec.render = false;
    GameRun both = RunGame(bothSpec);
    const int nextLoad = both.Find("OnLevelLoaded", both.Find("OnLevelComplete"));
    ASSERT_GT(nextLoad, 0) << "the second level never loaded";
    ASSERT_EQ(both.At(nextLoad)["frame"].get<int>(), nextLoadFrame);
    EXPECT_EQ(LevelStory(both, nextLoad), LevelStory(fresh, freshLoad));
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, testing::ValuesIn(SolutionFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // level_23_coconut, level_23_coconut_ball (…solution.ball.json)
                             std::string name = std::filesystem::path(info.param).filename().string();
                             name = name.substr(0, name.size() - 5);
                             const size_t at = name.find(".solution");
                             name = name.substr(0, at) + name.substr(std::min(name.size(), at + 9));
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace nudge_test
