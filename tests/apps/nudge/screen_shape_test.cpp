// The game on screens of other shapes, drawn headless: the picture fills the whole screen (no
// black bars) and the in-game buttons sit in the corners of the safe area.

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
    spec.frames = 150;
    spec.script = nlohmann::json{{"actions", {ClickAt(1.2, "Start Target")}}}.dump();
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

} // namespace
} // namespace nudge_test
