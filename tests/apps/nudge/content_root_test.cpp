// The game reads its pictures, sounds and templates from its content root only: a folder that
// happens to be called content/ (or art/) in the working folder changes nothing on screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentRoot, AStrayContentFolderInTheWorkingFolderChangesNothingOnScreen) {
    char pattern[] = "/tmp/nudge-stray-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path stray = pattern;
    // The home screen's clouds are art/cloud.svg: a solid red one waits in both likely places.
    const char* red = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                      R"(<rect width="64" height="32" fill="#ff0000"/></svg>)";
    for (const char* folder : {"content/art", "art"}) {
        fs::create_directories(stray / folder);
        std::ofstream(stray / folder / "cloud.svg") << red;
    }

    RunSpec spec{{"--fresh"}, "", "", 30};
    const fs::path here = fs::path(pattern) / "here.png", there = fs::path(pattern) / "there.png";
    spec.args.insert(spec.args.end(), {"--screenshot", "30:" + here.string()});
    GameRun normal = RunGame(spec);
    ASSERT_TRUE(fs::exists(here)) << normal.log;

    spec.args.back() = "30:" + there.string();
    const std::string cmd = "cd '" + stray.string() + "' && " + GameCommand(spec, stray.string());
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_TRUE(fs::exists(there));
    EXPECT_TRUE(ReadBytes(here) == ReadBytes(there)) << "the picture changed with the working folder";
    fs::remove_all(stray);
}

} // namespace
} // namespace nudge_test
