// The game on screens of other shapes, drawn headless: the picture fills the whole screen (no
// black bars), the in-game buttons sit in the corners of the safe area and take taps there (on a
// tall phone too, below the reference's 960 rows), and they keep clear of a banner at the bottom.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/apps/nudge/game_run.h"
#include "tests/support/temp_dir.h"

namespace nudge_test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb Pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Shape {
    const char* what;
    const char* screen;
    const char* safeArea;
    int width, height, top;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

class ScreenShapeRun : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapeRun, FillsTheScreenAndKeepsTheButtonsInTheSafeCorners) {
    const Shape& c = GetParam();
    RunSpec spec;
    spec.render = true;
    spec.frames = 170;
    // The skip button sits in the bottom corner: below the reference's 960 rows on a tall phone.
    spec.script = nlohmann::json{{"actions", {ClickAt(1.2, "Start Target"), ClickAt(2.4, "SkipButton")}}}.dump();
    nudge::test::TempDir dir;
    std::string shot = dir.File("shape.png");
    spec.args = {"--fresh", "--screen", c.screen, "--safe-area", c.safeArea, "--screenshot", "140:" + shot};
    GameRun run = RunGame(spec);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(s->w, c.width) << c.what;
    EXPECT_EQ(s->h, c.height) << c.what;
    // No bar: every border pixel belongs to the picture (the scene never draws pure black there).
    int black = 0;
    for (int x = 0; x < s->w; x += 4) {
        black += Distance(Pixel(s, x, 0), {0, 0, 0}) < 24;
        black += Distance(Pixel(s, x, s->h - 1), {0, 0, 0}) < 24;
    }
    for (int y = 0; y < s->h; y += 4) {
        black += Distance(Pixel(s, 0, y), {0, 0, 0}) < 24;
        black += Distance(Pixel(s, s->w - 1, y), {0, 0, 0}) < 24;
    }
    EXPECT_EQ(black, 0) << c.what;
    // Pause (top-left) and restart (top-right) buttons: icons centred 64 px from the corner of the
    // safe area; the sky shows just above them.
    for (int x : {64, c.width - 64}) {
        Rgb sky = Pixel(s, x, c.top + 6);
        Rgb button = Pixel(s, x, c.top + 80);
        EXPECT_GT(Distance(sky, button), 90) << c.what << " at x " << x;
    }
    SDL_FreeSurface(s);
    std::remove(shot.c_str());
    bool skipAsked = false;
    for (const nlohmann::json& r : run.records)
        skipAsked = skipAsked || (r.value("event", "") == "Service" &&
                                  r["args"].value("ads", "") == "ShowRewardedAd(rv_level_skip)");
    EXPECT_TRUE(skipAsked) << c.what << ": the skip button did not take the tap";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapeRun,
                         ::testing::Values(Shape{"9:16", "1080x1920", "0,0", 540, 960, 0},
                                           Shape{"9:19.5 with a notch", "1080x2340", "44,34", 540, 1170, 44},
                                           Shape{"3:4", "1536x2048", "0,0", 720, 960, 0}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             std::string n = i.param.screen;
                             for (char& ch : n)
                                 if (ch == 'x') ch = '_';
                             return "screen_" + n;
                         });

// A banner (320 x 50, at the bottom of the safe area) takes its room from the interface: the
// in-game controls rise above it, drawn whole, and sit lower again before it shows.
struct BannerCase {
    const char* screen;
    const char* safeArea;
    int width, height, bottom; // picture size and bottom safe inset, logical pixels
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.screen; }

class BannerLayoutRun : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerLayoutRun, TheInGameControlsKeepClearOfTheBannerAndUseTheRoomWithoutOne) {
    const BannerCase& c = GetParam();
    RunSpec spec;
    spec.frames = 290;
    spec.script = nlohmann::json{{"actions", {ClickAt(0.5, "Start Target")}}}.dump();
    nudge::test::TempDir dir;
    const std::string before = dir.File("before.png");
    const std::string after = dir.File("after.png");
    spec.args = {"--fresh",  "--ad-network", "max",          "--screen",     c.screen,      "--safe-area",
                 c.safeArea, "--screenshot", "70:" + before, "--screenshot", "290:" + after};
    GameRun run = RunGame(spec);
    SDL_Surface* a = IMG_Load(before.c_str());
    SDL_Surface* b = IMG_Load(after.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, c.width);
    ASSERT_EQ(a->h, c.height);
    // Rows counted up from the bottom of the picture.
    auto at = [](SDL_Surface* s, int x, int up) { return Pixel(s, x, s->h - 1 - up); };
    const int mid = c.width / 2;
    // The banner: a white strip with its yellow "TEST AD" tag, absent from the first picture.
    EXPECT_LT(Distance(at(b, mid, c.bottom + 3), {255, 255, 255}), 30) << "no banner in the second picture";
    EXPECT_LT(Distance(at(b, mid - 157, c.bottom + 47), {242, 196, 51}), 60) << "no TEST AD tag";
    EXPECT_GT(Distance(at(a, mid - 157, c.bottom + 47), {242, 196, 51}), 60) << "a banner already in the first";

    // Hint (left), level badge (middle) and skip (right): 28 px above the bottom without a
    // banner, 28 px above the banner with one, every pixel the same.
    struct Box {
        const char* name;
        int x0, x1, y0, y1;
    };
    const Box boxes[] = {{"HintButton", 15 + 40, 185 - 40, 28 + 6, 112 - 6},
                         {"Level Badge", mid - 75 + 30, mid + 75 - 30, 40 + 6, 104 - 6},
                         {"SkipButton", c.width - 185 + 40, c.width - 15 - 40, 28 + 6, 112 - 6}};
    for (const Box& box : boxes) {
        int same = 0, total = 0;
        for (int y = box.y0; y < box.y1; y += 2)
            for (int x = box.x0; x < box.x1; x += 2) {
                ++total;
                same += Distance(at(a, x, c.bottom + y), at(b, x, c.bottom + 50 + y)) < 40;
            }
        EXPECT_GE(same, total * 97 / 100) << c.screen << ": " << box.name << " is not drawn whole above the banner ("
                                          << same << " of " << total << " pixels)";
    }
    // Without a banner the skip button sits low: white 34 px above the bottom.
    EXPECT_LT(Distance(at(a, c.width - 100, c.bottom + 34), {255, 255, 255}), 30);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    std::remove(before.c_str());
    std::remove(after.c_str());
}

INSTANTIATE_TEST_SUITE_P(Phones, BannerLayoutRun,
                         ::testing::Values(BannerCase{"540x960", "0,0", 540, 960, 0},
                                           BannerCase{"1080x2340", "44,34", 540, 1170, 34}),
                         [](const ::testing::TestParamInfo<BannerCase>& i) {
                             std::string n = i.param.screen;
                             for (char& ch : n)
                                 if (ch == 'x') ch = '_';
                             return "screen_" + n;
                         });

} // namespace
} // namespace nudge_test
