// The first minute of play through the real game: level 1 forgives a quick flick of the ball into
// the basket, level 3's rope holds a gentle tug and snaps under a real pull, and the level-start
// strip starts the level as the start target does.

#include <gtest/gtest.h>

#include <cctype>

#include <ostream>

#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;

// A straight drag from one world point to another in `steps` moves over `seconds`, released at
// once (or after `hold` seconds at the end point).
json Drag(double t, json from, json to, double seconds, double hold = 0.0, int steps = 6) {
    json a = json::array({{{"t", t}, {"type", "down"}, {"world", from}}});
    const double x0 = from[0].get<double>(), y0 = from[1].get<double>();
    const double x1 = to[0].get<double>(), y1 = to[1].get<double>();
    for (int i = 1; i <= steps; ++i) {
        double f = double(i) / steps;
        json point = json::array({x0 + (x1 - x0) * f, y0 + (y1 - y0) * f});
        a.push_back({{"t", t + seconds * f}, {"type", "move"}, {"world", point}});
    }
    a.push_back({{"t", t + seconds + hold + 0.02}, {"type", "up"}});
    return a;
}

json Then(json first, const json& more) {
    for (const json& a : more) first.push_back(a);
    return first;
}

struct DragCase {
    const char* what;
    json to;
    double seconds, hold;
    bool scores;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

// Level 1 on a first launch: the ball waits on its shelf at (-1.8, 2.02), the basket stands on
// the ground at (1.45, -2.95).
class BasketFlick : public testing::TestWithParam<DragCase> {};

TEST_P(BasketFlick, AQuickDragAndReleaseThatEndsOverTheBasketScores) {
    const DragCase& c = GetParam();
    json actions = Then(json::array({ClickAt(1.2, "Start Target")}), Drag(2.0, {-1.8, 2.02}, c.to, c.seconds, c.hold));
    GameRun run = RunGame({{"--fresh"}, json{{"actions", actions}}.dump(), "", 60 * 7});
    EXPECT_EQ(run.Find("OnTaskComplete") >= 0, c.scores);
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, BasketFlick,
    testing::Values(DragCase{"flick of 0.15 s", {1.45, -2.7}, 0.15, 0.0, true},
                    DragCase{"flick of 0.3 s to the basket's right side", {1.9, -2.5}, 0.3, 0.0, true},
                    DragCase{"slower drag of 0.5 s held above the basket", {1.45, -1.8}, 0.5, 0.2, true},
                    DragCase{"a press on the ball without a drag", {-1.8, 2.02}, 0.3, 0.0, false}),
    [](const testing::TestParamInfo<DragCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Level 3 (after the home screen's play button): the gift hangs from its rope at (0, 0.53).
class RopePull : public testing::TestWithParam<DragCase> {};

TEST_P(RopePull, TheRopeSnapsOnlyUnderARealPull) {
    const DragCase& c = GetParam();
    json actions = Then(json::array({ClickAt(0.2, "PlayButton"), ClickAt(1.4, "Start Target")}),
                        Drag(2.2, {0, 0.53}, c.to, c.seconds, c.hold));
    GameRun run = RunGame({{"--fresh", "--level", "2"}, json{{"actions", actions}}.dump(), "", 60 * 7});
    EXPECT_EQ(run.Find("OnTaskComplete") >= 0, c.scores);
}

INSTANTIATE_TEST_SUITE_P(LevelThree, RopePull,
                         testing::Values(DragCase{"a gentle tug of 115 px", {0, -0.67}, 0.3, 1.5, false},
                                         DragCase{"a firm tug of 2.5 units", {0, -2.0}, 0.3, 1.5, false},
                                         DragCase{"a real pull down to the ground", {0, -3.0}, 0.3, 1.5, true}),
                         [](const testing::TestParamInfo<DragCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(LevelStartStrip, StartsTheLevelOnceEvenWhenTappedAgainDuringTheZoom) {
    json actions = json::array({ClickAt(1.2, "Start Hint"), ClickAt(1.3, "Start Hint")});
    GameRun run = RunGame({{"--fresh", "--fades"}, json{{"actions", actions}}.dump(), "", 60 * 4});
    EXPECT_EQ(run.Count("OnLevelStart"), 1);
    int start = run.Find("OnLevelStart");
    ASSERT_GE(start, 0);
    EXPECT_GE(run.FindView("InGame", start), 0);
}

} // namespace
} // namespace nudge_test
