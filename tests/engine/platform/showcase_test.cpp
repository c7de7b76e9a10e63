/*
 * Runs the showcase scene through the headless app and checks the pictures it makes. One test goes
 * through scene registration and screenshot files; the others build the scene directly and read
 * the pixels back from the device. Positions are given in screen pixels or in world units, which
 * AtWorld converts at 96 px per unit around the centre (270, 480).
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/app.h"
#include "engine/platform/showcase_scene.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "tests/support/temp_dir.h"

namespace nudge {
namespace {

struct Rgb {
    int r, g, b;
};

// Expects four bytes per pixel in the order r, g, b, and does no bounds check: the caller must
// keep x and y inside the surface.
Rgb PixelOf(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// The tolerance applies to each channel separately, not to their sum.
bool Near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Screen pixel of a world point with the showcase camera (size 5, at the origin).
Rgb AtWorld(SDL_Surface* s, float x, float y) { return PixelOf(s, int(270 + x * 96), int(480 - y * 96)); }

AppOptions Headless(int frames) {
    AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.contentRoot = std::string(NUDGE_SOURCE_DIR) + "/content";
    return o;
}

TEST(Showcase, HeadlessRunWritesScreenshotsOfTheAskedFrames) {
    nudge::test::TempDir dir;
    std::string a = dir.File("showcase_f1.png");
    std::string b = dir.File("showcase_f20.png");
    Engine engine;
    AppOptions o = Headless(20);
    // Frames count from 1, so 20 is the last frame of this run and must still be written.
    o.screenshots = {{1, a}, {20, b}};
    App app(engine, o);
    ASSERT_TRUE(app.Ok());
    engine.RegisterScene(0, "Showcase", [](Engine& e) { BuildShowcaseScene(e); });
    // The scene has to be registered under index 0 before it can be loaded by that index.
    engine.LoadSceneNow(0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 20);
    EXPECT_NEAR(Time::RealTime(), 20.0 / 60.0, 1e-6); // fixed dt per frame
    for (const std::string& f : {a, b}) {
        SDL_Surface* s = IMG_Load(f.c_str());
        ASSERT_TRUE(s) << f;
        EXPECT_EQ(s->w, 540);
        EXPECT_EQ(s->h, 960);
        SDL_FreeSurface(s);
    }
}

TEST(Showcase, PixelsAtKnownPoints) {
    Engine engine;
    App app(engine, Headless(3));
    ASSERT_TRUE(app.Ok());
    BuildShowcaseScene(engine);
    app.Run();
    SDL_Surface* s = app.Device().ReadPixels();
    ASSERT_TRUE(s);
    const Rgb sky{142, 214, 245};
    EXPECT_TRUE(Near(PixelOf(s, 520, 560), sky, 2));
    // World (-2.2, 1.4) is 270 - 211.2 = 58.8 across and 480 - 134.4 = 345.6 down, cut to pixel
    // (58, 345).
    EXPECT_TRUE(Near(AtWorld(s, -2.2f, 1.4f), {235, 87, 87}, 2));   // red circle
    EXPECT_TRUE(Near(AtWorld(s, -1.1f, 1.4f), {47, 128, 237}, 2));  // rounded box
    EXPECT_TRUE(Near(AtWorld(s, 1.1f, 1.2f), {242, 153, 74}, 2));   // triangle
    EXPECT_TRUE(Near(AtWorld(s, 2.5f, -2.9f), {108, 194, 74}, 2));  // hill
    EXPECT_TRUE(Near(AtWorld(s, 1.3f, -1.3f), {255, 120, 170}, 6)); // jelly body
    // The flower is seen through the round window only: beyond the window it leaves the sky.
    EXPECT_FALSE(Near(AtWorld(s, -1.05f, -0.2f), {255, 250, 225}, 10));
    // This point is pixel (229, 532), outside the round window, so an unmasked flower would show
    // here instead of sky.
    EXPECT_TRUE(Near(AtWorld(s, -0.42f, -0.55f), sky, 2));
    // Interface: the yellow play button and its label.
    EXPECT_TRUE(Near(PixelOf(s, 160, 765), {255, 196, 0}, 2));
    // Without a font face there is no label to look for, so the check is left out.
    if (!FontCache::FacePath(FontWeight::Regular).empty()) {
        int label = 0;
        // Scans 140 pixels along one row because the exact place of the glyphs depends on the
        // font. The wide tolerance of 30 also accepts slightly blended edges.
        for (int x = 200; x < 340; ++x)
            if (Near(PixelOf(s, x, 765), {110, 60, 0}, 30)) ++label;
        EXPECT_GT(label, 5);
    }
    SDL_FreeSurface(s);
}

TEST(Showcase, SameFramesGiveTheSamePicture) {
    std::vector<std::vector<Uint8>> pictures;
    // Each run gets its own engine and app, so the second does not continue the first one's scene.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        App app(engine, Headless(12));
        BuildShowcaseScene(engine);
        app.Run();
        SDL_Surface* s = app.Device().ReadPixels();
        ASSERT_TRUE(s);
        const Uint8* p = static_cast<const Uint8*>(s->pixels);
        // The bytes are copied because the surface is freed before the two runs are compared.
        pictures.emplace_back(p, p + size_t(s->pitch) * size_t(s->h));
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

} // namespace
} // namespace nudge
