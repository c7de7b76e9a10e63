// Headless pixels of the interface through the real renderer: a button, a disabled button and a
// label with a coloured stretch, drawn as the render system's overlay (RGB compared only).

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_setup.h"

namespace nudge {
namespace {

struct Rgb {
    int r, g, b;
};

class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        device = RenderDevice::CreateOffscreen(540, 960);
        ASSERT_NE(device, nullptr);
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(*engine, *device));
        UiSetup::Install(*engine, render, nullptr);
        canvas = UiFactory::CreateCanvas(*engine, "Canvas");
        Image* bg = UiFactory::CreateImage(canvas->GetObject(), "Background", {0, 0}, Color{1, 1, 1, 1});
        bg->GetRectTransform()->Stretch();
    }
    void TearDown() override {
        engine.reset(); // the device outlives the engine
        device.reset();
        Time::Reset();
    }
    void Draw() {
        render->RenderNow();
        SDL_Surface* raw = device->ReadPixels();
        ASSERT_NE(raw, nullptr);
        // Whatever the device's pixel format, read bytes as R, G, B, A.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        pixels.assign(static_cast<const uint8_t*>(s->pixels), static_cast<const uint8_t*>(s->pixels) + s->pitch * s->h);
        pitch = s->pitch;
        SDL_FreeSurface(s);
    }
    /// Pixel at a canvas point (y up).
    Rgb At(float x, float yUp) const {
        int px = int(x), py = 960 - 1 - int(yUp);
        const uint8_t* p = pixels.data() + py * pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    /// Pixels in a canvas rectangle matching a test.
    template <typename Pred>
    int Count(UiRect r, Pred pred) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.YMax()); ++y)
            for (int x = int(r.x); x < int(r.XMax()); ++x)
                if (pred(At(float(x), float(y)))) ++n;
        return n;
    }

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    Canvas* canvas = nullptr;
    std::vector<uint8_t> pixels;
    int pitch = 0;
};

TEST_F(UiRenderTest, ButtonsDrawInTheirStateColours) {
    Button* play = UiFactory::CreateButton(canvas->GetObject(), "Play", {200, 100}, "", {}, Color{1, 0, 0, 1});
    play->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 200}); // centre (270, 680)
    Button* hint = UiFactory::CreateButton(canvas->GetObject(), "Hint", {200, 100}, "", {}, Color{1, 0, 0, 1});
    hint->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -200}); // centre (270, 280)
    hint->SetInteractable(false);
    Draw();
    Rgb c = At(270, 680);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    // Greyed: 60 % red at half opacity over white.
    Rgb d = At(270, 280);
    EXPECT_NEAR(d.r, 204, 3);
    EXPECT_NEAR(d.g, 128, 3);
    EXPECT_NEAR(d.b, 128, 3);
    // Outside the buttons the background shows; the rounded corner leaves the very corner white.
    Rgb bg = At(270, 480);
    EXPECT_EQ(bg.r + bg.g + bg.b, 3 * 255);
    Rgb corner = At(171, 729);
    EXPECT_GT(corner.g, 200);
}

TEST_F(UiRenderTest, LabelDrawsGlyphsWithItsColouredStretch) {
    if (FontCache::FacePath(FontWeight::Regular).empty()) GTEST_SKIP() << "no CJK face installed";
    // 400 x 80 label centred at (270, 480): x 70..470, y 440..520.
    Text* label = UiFactory::CreateText(canvas->GetObject(), "Level", {400, 80}, "关卡 <color=#00C000>12</color>", 48,
                                        Color{0, 0, 0, 1});
    Draw();
    const UiRect box{70, 440, 400, 80};
    auto dark = [](Rgb p) { return p.r < 80 && p.g < 80 && p.b < 80; };
    auto green = [](Rgb p) { return p.g > 120 && p.r < 90 && p.b < 90; };
    EXPECT_GT(Count(box, dark), 150);
    EXPECT_GT(Count(box, green), 60);
    // The green digits come after the black characters.
    EXPECT_EQ(Count(UiRect{70, 440, 200, 80}, green), 0);
    EXPECT_EQ(Count(UiRect{300, 440, 170, 80}, dark), 0);
    // Nothing is drawn outside the label.
    EXPECT_EQ(Count(UiRect{0, 600, 540, 200}, dark), 0);
    (void)label;
}

TEST_F(UiRenderTest, OnlyAFlatOpaqueElementCoversAndThePictureStaysTheSame) {
    // Translucent stripes under a panel and a (translucent) button over it. The panel covers the stripes only
    // when it paints its rectangle opaque; either way the picture is the one drawn in full.
    canvas->GetObject().Child(0)->SetActive(false); // the fixture's white background
    for (int i = 0; i < 5; ++i) {
        Image* stripe =
            UiFactory::CreateImage(canvas->GetObject(), "Stripe", {540, 70}, Color{0.1f * i, 0.5f, 0.9f, 0.6f});
        stripe->GetRectTransform()->SetAnchoredPosition({0, -300.0f + 150.0f * float(i)});
    }
    struct Case {
        const char* what;
        Color color;
        std::string sprite;
        ImageType type;
        bool masked;
        bool covers;
    } cases[] = {
        {"opaque rounded panel", Color{1, 1, 1, 1}, "", ImageType::Simple, false, true},
        {"panel cut by a mask", Color{0.9f, 0.9f, 1, 1}, "", ImageType::Simple, true, true},
        {"nearly opaque panel", Color{1, 1, 1, 0.98f}, "", ImageType::Simple, false, false},
        {"picture", Color{1, 1, 1, 1}, "emoji:⭐", ImageType::Simple, false, false},
        {"filled panel", Color{1, 1, 1, 1}, "", ImageType::Filled, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* holder = &canvas->GetObject();
        if (c.masked) {
            RectTransform* mask = UiFactory::CreateElement(*holder, "Mask", {540, 300});
            mask->GetObject().AddComponent<RectMask>();
            holder = &mask->GetObject();
        }
        Image* panel = UiFactory::CreateImage(*holder, "Panel", {450, 560}, c.color, c.sprite);
        panel->SetCornerRadius(36);
        panel->SetType(c.type);
        panel->SetFillAmount(0.5f);
        Button* onTop =
            UiFactory::CreateButton(panel->GetObject(), "Continue", {320, 104}, "", {}, Color{1, 0.5f, 0.2f, 0.9f});
        (void)onTop;
        const int before = device->CoversBegun();
        Draw();
        std::vector<uint8_t> covered = pixels;
        EXPECT_EQ(device->CoversBegun() - before, c.covers ? 1 : 0);
        device->AllowCovers(false);
        Draw();
        device->AllowCovers(true);
        EXPECT_TRUE(covered == pixels);
        (c.masked ? panel->GetObject().Parent() : &panel->GetObject())->DestroyImmediate();
    }
}

} // namespace
} // namespace nudge
