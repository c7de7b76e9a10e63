#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/asset_epoch.h"
#include "engine/log/log.h"

#include "engine/render/font_cache.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/surface_compare.h"
#include "tests/support/temp_dir.h"

namespace nudge::test {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = RenderDevice::CreateOffscreen(200, 200);
        ASSERT_TRUE(device);
        device->Clear(Color{1, 1, 1, 1});
    }
    Rgb At(int x, int y) const { return PixelOf(device->Surface(), x, y); }
    std::unique_ptr<RenderDevice> device;
};

TEST_F(DeviceTest, PolygonsFillInsideAndFeatherTheirEdges) {
    // A concave "U" in screen pixels.
    device->FillPolygon({{20, 20}, {50, 20}, {50, 150}, {150, 150}, {150, 20}, {180, 20}, {180, 180}, {20, 180}},
                        Color{1, 0, 0, 1});
    EXPECT_TRUE(Near(At(35, 100), {255, 0, 0}, 0));      // left arm
    EXPECT_TRUE(Near(At(100, 170), {255, 0, 0}, 0));     // bottom
    EXPECT_TRUE(Near(At(100, 100), {255, 255, 255}, 0)); // the cup's inside stays empty
    // A slanted edge gets partly covered pixels, not a hard step.
    device->Clear(Color{1, 1, 1, 1});
    device->FillPolygon({{10, 10}, {190, 60}, {10, 190}}, Color{0, 0, 0, 1});
    int partial = 0;
    for (int x = 10; x < 190; ++x)
        for (int y = 10; y < 120; ++y) {
            Rgb p = At(x, y);
            if (p.r > 10 && p.r < 245) ++partial;
        }
    EXPECT_GT(partial, 100);
    // Translucent fills blend evenly across the whole span.
    device->Clear(Color{1, 1, 1, 1});
    device->FillPolygon({{10.5f, 10.5f}, {150.5f, 10.5f}, {150.5f, 60.5f}, {10.5f, 60.5f}}, Color{1, 0, 0, 0.5f});
    for (int x = 12; x < 150; x += 7) EXPECT_TRUE(Near(At(x, 30), {255, 128, 128}, 1)) << x;
    EXPECT_TRUE(Near(At(10, 30), {255, 191, 191}, 2)); // half-covered edge column
}

TEST_F(DeviceTest, WorldSpaceMapsUnitsThroughTheView) {
    device->SetWorldSpace(WorldView{{1.0f, 0.0f}, 2.0f}); // 50 px per unit, centre at x = 1
    EXPECT_EQ(device->ToScreen({1.0f, 0.0f}), (Vec2{100.0f, 100.0f}));
    EXPECT_EQ(device->ToScreen({2.0f, 1.0f}), (Vec2{150.0f, 50.0f})); // y up
    EXPECT_EQ(device->FromScreen({150.0f, 50.0f}), (Vec2{2.0f, 1.0f}));
    device->FillRect(RectF{1.5f, 0.5f, 0.5f, 0.5f}, Color{0, 0, 1, 1}); // world rect: x 1.5..2, y 0.5..1
    EXPECT_TRUE(Near(At(137, 62), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(At(137, 80), {255, 255, 255}, 0));
}

TEST_F(DeviceTest, ClipsNestAndLimitDrawing) {
    device->PushClip({0, 0, 100, 100});
    device->PushClip({50, 50, 100, 100}); // effective 50..100
    device->FillRect({0, 0, 200, 200}, Color{0, 1, 0, 1});
    EXPECT_TRUE(Near(At(75, 75), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(At(25, 25), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(At(125, 125), {255, 255, 255}, 0));
    device->PopClip();
    device->FillRect({0, 0, 200, 200}, Color{1, 0, 0, 1});
    EXPECT_TRUE(Near(At(25, 25), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(At(150, 150), {255, 255, 255}, 0));
    device->PushClip({300, 300, 10, 10}); // off screen: nothing draws
    device->FillRect({0, 0, 200, 200}, Color{0, 0, 0, 1});
    EXPECT_TRUE(Near(At(150, 150), {255, 255, 255}, 0));
}

TEST_F(DeviceTest, TextLinesDrawInsideTheirMeasuredBox) {
    if (FontCache::FacePath(FontWeight::Regular).empty()) GTEST_SKIP() << "no CJK font installed";
    TextStyle style;
    style.size = 40;
    style.color = Color{0, 0, 0, 1};
    Vec2 box = device->MeasureText("关卡 1", style);
    EXPECT_GT(box.x, 80.0f);
    EXPECT_GT(box.y, 40.0f);
    device->DrawTextLine("关卡 1", {100, 100}, style, {0.5f, 0.5f});
    int inked = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            bool dark = At(x, y).r < 128;
            bool in = std::abs(x - 100) <= box.x * 0.5f + 1 && std::abs(y - 100) <= box.y * 0.5f + 1;
            if (dark) (in ? inked : outside) += 1;
        }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(outside, 0);
    // Bold measures wider than regular.
    TextStyle bold = style;
    bold.weight = FontWeight::Bold;
    EXPECT_GE(device->MeasureText("关卡 1", bold).x, box.x);
}

TEST_F(DeviceTest, OneFacePerWeightServesEverySizeAndRepeatedTextCostsNoFontWork) {
    if (FontCache::FacePath(FontWeight::Regular).empty()) GTEST_SKIP() << "no CJK font installed";
    FontCache& fonts = device->Fonts();
    const int sizes[] = {18, 36, 72, 24, 36, 18};
    std::vector<float> widths;
    for (int px : sizes) widths.push_back(fonts.Measure("关卡 12 Level", px).x);
    fonts.Measure("Bold", 30, FontWeight::Bold);
    EXPECT_LE(fonts.FacesOpened(), 2);
    // Each size measures as a cache that only ever saw that size.
    for (size_t i = 0; i < widths.size(); ++i) {
        FontCache fresh(device->Sdl());
        EXPECT_FLOAT_EQ(fresh.Measure("关卡 12 Level", sizes[i]).x, widths[i]) << sizes[i];
        EXPECT_FLOAT_EQ(fresh.Metrics(sizes[i]).lineSkip, fonts.Metrics(sizes[i]).lineSkip) << sizes[i];
    }
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    // The same lines drawn frame after frame are measured and rendered once.
    TextStyle style;
    style.size = 30;
    style.color = Color{0, 0, 0, 1};
    const uint64_t measured = fonts.Measured(), rendered = fonts.LinesRendered();
    for (int frame = 0; frame < 3; ++frame) {
        device->Clear(Color{1, 1, 1, 1});
        for (const char* line : {"分数 100", "Next level", "关卡 12 Level"}) {
            device->MeasureText(line, style);
            device->DrawTextLine(line, {10, 50}, style);
        }
    }
    EXPECT_EQ(fonts.Measured(), measured + 3);
    EXPECT_EQ(fonts.LinesRendered(), rendered + 3);
}

TEST_F(DeviceTest, EmojiHaveStraightAlphaSoNoDarkFringeOnWhite) {
    if (FontCache::EmojiFontPath().empty()) GTEST_SKIP() << "no emoji font installed";
    TexturePtr star = device->Textures().Sprite("emoji:⭐");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Width(), star->Height());
    device->DrawTexture(*star, RectF{0, 0, 200, 200});
    // The star is yellow: red stays high everywhere, including its blended edge pixels.
    int minRed = 255;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) minRed = std::min(minRed, At(x, y).r);
    EXPECT_GT(minRed, 215);
    // Asking twice gives the cached texture; a missing image is reported once and reads as none.
    EXPECT_EQ(device->Textures().Sprite("emoji:⭐"), star);
    LogCapture log;
    EXPECT_FALSE(device->Textures().Sprite("art/missing.png"));
    EXPECT_FALSE(device->Textures().Sprite("art/missing.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("art/missing.png"));
}

TEST_F(DeviceTest, SpritesBlendOverWhatIsBelowAtEveryOpacity) {
    // A 16 x 4 strip whose columns run from invisible to opaque red, drawn over green.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            Uint8* p = static_cast<Uint8*>(strip->pixels) + y * strip->pitch + x * 4;
            p[0] = 255;
            p[1] = p[2] = 0;
            p[3] = Uint8(x * 17);
        }
    TexturePtr t = Texture::FromSurface(device->Sdl(), strip);
    SDL_FreeSurface(strip);
    device->FillRect({0, 0, 200, 200}, Color{0, 1, 0, 1});
    device->DrawTexture(*t, Vec2{10, 10}, Vec2{16, 4}, 0.0f, Color{}, FlipMode::None, {0, 0});
    for (int x = 0; x < 16; ++x) {
        int a = x * 17;
        Rgb expected{(255 * a + 127) / 255, (255 * (255 - a) + 127) / 255, 0};
        EXPECT_TRUE(Near(At(10 + x, 11), expected, 1)) << x;
    }
    // A tint multiplies colour and opacity.
    device->DrawTexture(*t, Vec2{10, 30}, Vec2{16, 4}, 0.0f, Color{1, 1, 1, 0.5f}, FlipMode::None, {0, 0});
    EXPECT_TRUE(Near(At(25, 31), {128, 127, 0}, 2));
    // The software path draws from the texels: no second copy is made in the renderer until an
    // SDL-only draw (a part of the picture) asks for one, and that draw shows the same picture.
    EXPECT_FALSE(t->Uploaded());
    device->DrawTextureRect(*t, RectF{0, 0, 16, 4}, RectF{10, 50, 16, 4}, Color{});
    EXPECT_TRUE(t->Uploaded());
    EXPECT_TRUE(Near(At(25, 51), At(25, 11), 2));
}

TEST_F(DeviceTest, ShrunkTurnedSpritesLookTheSameWhetherTheirHalvesWereKeptOrNot) {
    // Two noisy pictures of the same size, soft-edged, drawn shrunk and turned: a device that has
    // drawn them many times (halves kept, images pruned above its budget) must draw each frame
    // exactly as a fresh device does.
    auto noise = [](unsigned seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                seed = seed * 1664525u + 1013904223u;
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = Uint8(seed >> 24);
                p[1] = Uint8(seed >> 16);
                p[2] = Uint8(seed >> 8);
                int edge = std::min({x, y, 127 - x, 127 - y});
                p[3] = Uint8(std::min(255, edge * 16));
            }
        return s;
    };
    auto frame = [](RenderDevice& d, const Texture& a, const Texture& b, int i) {
        d.Clear(Color{1, 1, 1, 1});
        d.DrawTexture(a, Vec2{60, 60}, Vec2{40, 40}, float(i * 7), Color{}, FlipMode::None);
        d.DrawTexture(b, Vec2{140, 60}, Vec2{40, 40}, float(-i * 11), Color{}, FlipMode::Horizontal);
        d.DrawTexture(a, Vec2{100, 150}, Vec2{70, 30}, float(i * 13), Color{1, 1, 1, 0.5f}, FlipMode::None);
    };
    SDL_Surface* na = noise(1);
    SDL_Surface* nb = noise(2);
    TexturePtr a = Texture::FromSurface(device->Sdl(), na), b = Texture::FromSurface(device->Sdl(), nb);
    for (int i = 0; i < 120; ++i) {
        frame(*device, *a, *b, i);
        if (i % 17 != 0) continue;
        auto fresh = RenderDevice::CreateOffscreen(200, 200);
        TexturePtr fa = Texture::FromSurface(fresh->Sdl(), na), fb = Texture::FromSurface(fresh->Sdl(), nb);
        frame(*fresh, *fa, *fb, i);
        EXPECT_EQ(test::DifferingRows(device->Surface(), fresh->Surface()), 0) << "frame " << i;
    }
    EXPECT_GT(device->CachedSpriteBytes(), 0u);
    SDL_FreeSurface(na);
    SDL_FreeSurface(nb);
}

TEST_F(DeviceTest, ClearFillsEveryPixelButThoseACoverHides) {
    // Colour and alpha exactly, to the last row and column; a cover's pixels keep what they had.
    device->Clear(Color::FromRgba8(10, 20, 30, 128));
    SDL_Surface* s = device->Surface();
    auto at = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    const Uint8 cleared[4] = {10, 20, 30, 128};
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) wrong += std::memcmp(at(x, y), cleared, 4) != 0;
    EXPECT_EQ(wrong, 0);
    device->BeginCover({50, 60, 150, 140});
    device->Clear(Color::FromRgba8(200, 0, 0, 255));
    device->EndCover();
    const Uint8 red[4] = {200, 0, 0, 255};
    for (auto [x, y, hidden] : {std::tuple{49, 100, false},
                                {50, 100, true},
                                {149, 139, true},
                                {150, 100, false},
                                {100, 59, false},
                                {100, 60, true},
                                {100, 140, false},
                                {0, 0, false},
                                {199, 199, false}})
        EXPECT_EQ(std::memcmp(at(x, y), hidden ? cleared : red, 4), 0) << x << ", " << y;
}

TEST_F(DeviceTest, WhatACoverHidesIsLeftUndrawnAndThePictureComesOutTheSame) {
    // A frame of shapes, strokes and pictures (turned, shrunk, faded) crossing the cover's edges
    // or lying wholly inside it, a translucent dim over all, then the opaque panel the cover
    // promised: byte for byte the frame drawn in full, wherever the panel lies.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Uint8* p = static_cast<Uint8*>(image->pixels) + y * image->pitch + x * 4;
            p[0] = Uint8(x * 4), p[1] = Uint8(y * 4), p[2] = Uint8((x ^ y) * 4);
            p[3] = Uint8(std::min(255, std::min({x, y, 63 - x, 63 - y}) * 40));
        }
    auto frame = [](RenderDevice& d, const Texture& t, SoftRasterizer::Clip panel, bool cover) {
        if (cover) d.BeginCover(panel);
        d.Clear(Color{0.2f, 0.4f, 0.6f, 1});
        d.FillPolygon({{5, 5}, {195, 30}, {120, 190}}, Color{1, 0, 0, 0.8f});
        d.FillCircle({100, 100}, 12.5f, Color{0, 1, 0, 1});
        d.FillRect(RectF{30, 120, 140, 20}, Color{1, 1, 0, 0.5f});
        d.DrawPolyline({{0, 150}, {200, 60}}, 6.0f, Color{0, 0, 0, 0.6f});
        for (int i = 0; i < 6; ++i)
            d.DrawTexture(t, Vec2{20.0f + 32.0f * float(i), 40.0f + 25.0f * float(i)}, Vec2{36, 36}, float(i * 37),
                          Color{1, 1, 1, i % 2 ? 0.6f : 1.0f}, FlipMode::None);
        d.DrawTexture(t, Vec2{100, 100}, Vec2{14, 14}, 0.0f, Color{});
        // On the panel's edges: a picture and a shape poking a fraction of a pixel out of it.
        const float x0 = float(panel.x0), y0 = float(panel.y0), x1 = float(panel.x1), y1 = float(panel.y1);
        d.DrawTexture(t, Vec2{x0 + 9.1f, y0 + 9.1f}, Vec2{20, 20}, 0.0f, Color{});
        d.DrawTexture(t, Vec2{x1 - 15.0f, y1 - 15.0f}, Vec2{20, 20}, 45.0f, Color{});
        d.FillPolygon({{x1 - 20.0f, y0 + 5.0f}, {x1 + 0.5f, y0 + 12.0f}, {x1 - 20.0f, y0 + 19.0f}}, Color{0, 0, 1, 1});
        d.FillRect(RectF{0, 0, 200, 200}, Color{0.05f, 0.08f, 0.12f, 0.3f});
        d.EndCover();
        d.FillRect(RectF{float(panel.x0), float(panel.y0), float(panel.x1 - panel.x0), float(panel.y1 - panel.y0)},
                   Color{1, 1, 1, 1});
    };
    const SoftRasterizer::Clip panels[] = {{50, 50, 150, 150},  {0, 0, 200, 80},  {90, 90, 91, 91},
                                           {-20, 120, 60, 260}, {0, 0, 200, 200}, {37, 0, 163, 200}};
    for (const SoftRasterizer::Clip& panel : panels) {
        SCOPED_TRACE(std::to_string(panel.x0) + ", " + std::to_string(panel.y0) + " - " + std::to_string(panel.x1) +
                     ", " + std::to_string(panel.y1));
        auto covered = RenderDevice::CreateOffscreen(200, 200), whole = RenderDevice::CreateOffscreen(200, 200);
        TexturePtr a = Texture::FromSurface(covered->Sdl(), image), b = Texture::FromSurface(whole->Sdl(), image);
        frame(*covered, *a, panel, true);
        frame(*whole, *b, panel, false);
        EXPECT_EQ(test::DifferingRows(covered->Surface(), whole->Surface()), 0);
        EXPECT_EQ(covered->CoversBegun(), 1);
    }
    SDL_FreeSurface(image);
}

TEST_F(DeviceTest, PicturesNoRecentLevelAskedForGoAndLoadAgainTheSame) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    TextureCache& cache = device->Textures();
    // A new stretch of play, then the frames the caches wait before they let go.
    auto nextLevel = [&] {
        AssetEpoch::Next();
        for (int i = 0; i <= AssetEpoch::kSettleFrames; ++i) device->Clear(Color{1, 1, 1, 1});
    };
    auto pixelsOf = [](const Texture& t) {
        const SDL_Surface* s = t.Pixels();
        std::vector<Uint8> out;
        for (int y = 0; y < s->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    };
    TexturePtr held = cache.Sprite("art/cloud.svg"); // a sprite on screen holds its picture
    TexturePtr loose = cache.Sprite("art/panel.svg");
    TexturePtr asked = cache.Sprite("art/stripes.svg");
    ASSERT_TRUE(held && loose && asked);
    const uint64_t looseSerial = loose->Serial(), askedSerial = asked->Serial();
    const std::vector<Uint8> looseBefore = pixelsOf(*loose);
    loose.reset();
    asked.reset();
    const size_t released = cache.Released();
    nextLevel();
    EXPECT_EQ(cache.Released(), released) << "the previous level's pictures stay";
    EXPECT_EQ(cache.Sprite("art/stripes.svg")->Serial(), askedSerial) << "asked for again in this level";
    nextLevel();
    EXPECT_EQ(cache.Released(), released + 1) << "only the picture two levels old that no one holds";
    EXPECT_EQ(cache.Sprite("art/cloud.svg"), held);
    EXPECT_EQ(cache.Sprite("art/stripes.svg")->Serial(), askedSerial);
    TexturePtr again = cache.Sprite("art/panel.svg");
    ASSERT_TRUE(again);
    EXPECT_NE(again->Serial(), looseSerial) << "loaded again";
    EXPECT_EQ(pixelsOf(*again), looseBefore);
}

TEST_F(DeviceTest, TexturePolygonsShowThePictureStretchedOverTheRectOnlyInsideTheOutline) {
    // A 2 x 2 picture: red, green over blue, black; stretched over (20, 20, 160, 160).
    SDL_Surface* quad = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint8 texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(static_cast<Uint8*>(quad->pixels) + (i / 2) * quad->pitch + (i % 2) * 4, texels[i], 4);
    TexturePtr t = Texture::FromSurface(device->Sdl(), quad);
    SDL_FreeSurface(quad);
    RectF dest{20, 20, 160, 160};
    // The whole rect, then a pie quarter (the top-right) over white.
    device->DrawTexturePolygon(*t, dest, {{20, 20}, {180, 20}, {180, 180}, {20, 180}}, Color{});
    EXPECT_TRUE(Near(At(50, 50), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(At(150, 50), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(At(50, 150), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(At(150, 150), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(At(10, 10), {255, 255, 255}, 0));
    device->Clear(Color{1, 1, 1, 1});
    device->DrawTexturePolygon(*t, dest, {{100, 100}, {100, 20}, {180, 20}, {180, 100}}, Color{1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(At(150, 50), {127, 255, 127}, 2));
    EXPECT_TRUE(Near(At(50, 50), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(At(150, 150), {255, 255, 255}, 0));
    // A tint multiplies the texels.
    device->Clear(Color{1, 1, 1, 1});
    device->DrawTexturePolygon(*t, dest, {{20, 20}, {180, 20}, {180, 180}, {20, 180}}, Color{0, 1, 1, 1});
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(At(150, 50), {0, 255, 0}, 0));
}

TEST_F(DeviceTest, LayersTakeShapesAndSkipWhatOnlySdlCanDraw) {
    SDL_Surface* layer = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(layer);
    SDL_FillRect(layer, nullptr, 0);
    ASSERT_TRUE(device->BeginLayer(layer));
    EXPECT_FALSE(device->BeginLayer(layer)); // no nesting
    device->FillPolygon({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, Color{1, 0, 0, 1});
    EXPECT_TRUE(device->EndLayer());
    EXPECT_TRUE(Near(PixelOf(layer, 50, 50), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(At(50, 50), {255, 255, 255}, 0)); // the screen is untouched
    // A pixel-aligned rect is filled straight into the layer too.
    ASSERT_TRUE(device->BeginLayer(layer));
    device->FillRect({30, 100, 20, 20}, Color{0, 1, 0, 1});
    EXPECT_TRUE(device->EndLayer());
    EXPECT_TRUE(Near(PixelOf(layer, 40, 110), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(At(40, 110), {255, 255, 255}, 0));
    // A picture stretched over a rect is drawn by SDL: skipped, and the layer reports itself incomplete.
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 0, 0, 255, 255));
    TexturePtr blue = Texture::FromSurface(device->Sdl(), pixel);
    SDL_FreeSurface(pixel);
    ASSERT_TRUE(device->BeginLayer(layer));
    device->DrawTexture(*blue, RectF{100, 100, 20, 20});
    EXPECT_FALSE(device->EndLayer());
    EXPECT_TRUE(Near(At(110, 110), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelOf(layer, 110, 110), {0, 0, 0}, 0));
    // After the layer, drawing reaches the screen again.
    device->FillRect({100, 100, 20, 20}, Color{0, 0, 1, 1});
    EXPECT_TRUE(Near(At(110, 110), {0, 0, 255}, 0));
    SDL_FreeSurface(layer);
}

TEST_F(DeviceTest, SavesTheFrameAsPng) {
    device->FillRect({0, 0, 100, 200}, Color{0, 0, 1, 1});
    nudge::test::TempDir dir;
    std::string file = dir.File("device_frame.png");
    ASSERT_TRUE(device->SavePng(file));
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_TRUE(back);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_TRUE(Near(PixelOf(rgba, 50, 50), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(PixelOf(rgba, 150, 50), {255, 255, 255}, 0));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    LogCapture log;
    EXPECT_FALSE(device->SavePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.Contains("x.png"));
}

} // namespace
} // namespace nudge::test
