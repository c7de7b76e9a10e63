// A level file that does not load breaks only its own level: the game scene still loads, the
// other levels play, and the broken one shows its error panel with a way home.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

namespace fs = std::filesystem;

class BrokenLevelTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/nudge-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = fs::path(pattern) / "content";
        fs::copy(SourcePath("content"), m_root, fs::copy_options::recursive);
        std::ofstream(m_root / "levels/level_02_fruit.json") << "{\"kind\": \"template\", \"root\": {\n  \"name\": ";
        const char* old = std::getenv("NUDGE_CONTENT_DIR");
        if (old) m_saved = old;
        m_hadOld = old != nullptr;
        setenv("NUDGE_CONTENT_DIR", m_root.c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld)
            setenv("NUDGE_CONTENT_DIR", m_saved.c_str(), 1);
        else
            unsetenv("NUDGE_CONTENT_DIR");
        std::error_code ec;
        fs::remove_all(m_root.parent_path(), ec);
    }
    static std::string Log(const GameRun& run) {
        std::ifstream in(run.folder + "/log.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_root;
    std::string m_saved;
    bool m_hadOld = false;
};

TEST_F(BrokenLevelTest, TheOtherLevelsPlayAndTheBrokenOneOffersTheWayHome) {
    // Level 1 still loads and starts on a first launch.
    GameRun first = RunGame({{"--fresh"}, "", "", 90});
    int loaded = first.Find("OnLevelLoaded");
    ASSERT_GE(loaded, 0) << Log(first);
    EXPECT_EQ(first.At(loaded)["args"]["levelNo"], 0);
    EXPECT_GE(first.FindView("LevelStart"), 0);

    // With level 2 as the frontier, Play reaches the broken level: no level is loaded, the error
    // is logged with its file and place, and the panel's button goes home.
    RunSpec spec;
    spec.args = {"--fresh", "--level", "1"};
    spec.script = R"({"actions": [{"t": 0.5, "type": "click", "object": "PlayButton"},
                                  {"t": 3.0, "type": "click", "object": "Level Error Home Button"}]})";
    spec.frames = 60 * 6;
    spec.expectStatus = 2;
    GameRun run = RunGame(spec);
    std::string log = Log(run);
    int preload = run.Find("OnPreLoadGame");
    ASSERT_GE(preload, 0) << log;
    EXPECT_EQ(run.Find("OnLevelLoaded", preload), -1);
    EXPECT_NE(log.find("levels/level_02_fruit.json: not valid JSON at line 2"), std::string::npos) << log;
    EXPECT_NE(log.find("level template 2 (\"levels/level_02_fruit.json\") did not load"), std::string::npos) << log;
    EXPECT_EQ(log.find("no active object named \"Level Error Home Button\""), std::string::npos)
        << "the error panel shows\n"
        << log;
    EXPECT_GE(run.FindView("Home", preload + 1), 0) << "its button leads home";
    EXPECT_EQ(run.Progress()["CurrentLevel"], 1);
}

} // namespace
} // namespace nudge_test
