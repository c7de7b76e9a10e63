/*
 * Builds small scenes in an offscreen engine, draws them and reads single pixels back to check
 * sorting, cameras, overlays, lines and text. A test fills a RenderFixture with objects, then
 * either calls Render, which updates the cameras before drawing, or runs a whole engine frame. The
 * screen is 960 pixels high, so a camera of orthographic size s shows 480 / s pixels per unit.
 * AtWorld assumes the default camera at the origin with size 5; tests that move or zoom the view
 * read by screen pixel instead.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>

#include "engine/render/font_cache.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/virtual_camera.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace nudge::test {
namespace {

// The engine makes the object, so the returned pointer is only good while the fixture's engine and
// that object live. At the default camera a box of size 1 covers 96 x 96 pixels centred on the
// given point.
SpriteRenderer* Box(Engine& e, Vec2 at, Color c, int layer = 0, int order = 0, Vec2 size = {1, 1}) {
    SceneObject* o = e.CreateObject("Box");
    o->SetPosition(Vec3(at));
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "shape:box";
    s->color = c;
    s->size = size;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    return s;
}

// Channels are exactly 0 or 1, so ToRgb gives exact bytes and pixel checks can use tolerance 0.
// The grey background sits at 127.5, which may round either way, hence tolerance 1 there.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(RenderSystem, DrawOrderIsLayerThenOrderThenCreation) {
    struct Case {
        const char* what;
        int layerA, orderA, layerB, orderB;
        bool bOnTop;
    };
    // Box A is red and always created first, so with equal sorting only creation order can put
    // green on top. In the third case A has layer 1 and order -10 against layer 0 and order 10:
    // red must win, though its order is lower.
    const Case cases[] = {
        {"same sorting: the later one on top", 0, 0, 0, 0, true},
        {"higher order on top", 0, 5, 0, 1, false},
        {"layer beats order", 1, -10, 0, 10, false},
        {"lower layer under", -1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        Box(*f.engine, {0, 0}, kRed, c.layerA, c.orderA);
        Box(*f.engine, {0, 0}, kGreen, c.layerB, c.orderB);
        f.Render();
        EXPECT_TRUE(Near(f.AtWorld({0, 0}), ToRgb(c.bOnTop ? kGreen : kRed), 0)) << c.what;
    }
}

TEST(RenderSystem, InactiveAndDisabledRenderersAreNotDrawn) {
    RenderFixture f;
    SpriteRenderer* a = Box(*f.engine, {0, 0}, kRed);
    SpriteRenderer* b = Box(*f.engine, {2, 0}, kRed);
    a->SetEnabled(false);
    b->GetObject().SetActive(false);
    f.Render();
    EXPECT_TRUE(Near(f.AtWorld({0, 0}), ToRgb(RenderFixture::kBackground), 1));
    EXPECT_TRUE(Near(f.AtWorld({2, 0}), ToRgb(RenderFixture::kBackground), 1));
    // A zero count shows the two were left out of the draw list, not merely painted without a
    // visible result.
    EXPECT_EQ(f.system->LastRendererCount(), 0);
}

TEST(RenderSystem, HighestPriorityLiveVirtualCameraDrivesTheCamera) {
    RenderFixture f;
    SceneObject* low = f.engine->CreateObject("Low");
    low->SetPosition({3, 0, 0});
    low->AddComponent<VirtualCamera>()->priority = 5;
    SceneObject* high = f.engine->CreateObject("High");
    high->SetPosition({-2, 1, 0});
    auto* hv = high->AddComponent<VirtualCamera>();
    hv->priority = 20;
    hv->orthographicSize = 2.5f;
    // The virtual cameras sit at z 0, so a z of -10 after the update can only be the camera's own.
    f.camera->GetObject().SetPosition({0, 0, -10});
    f.system->UpdateCameras();
    EXPECT_EQ(f.camera->GetObject().Position(), (Vec3{-2, 1, -10})); // keeps its own z
    EXPECT_EQ(f.camera->orthographicSize, 2.5f);
    // The winner deactivated: the other one takes over.
    high->SetActive(false);
    f.system->UpdateCameras();
    EXPECT_EQ(f.camera->GetObject().Position(), (Vec3{3, 0, -10}));
    // Low never sets a size, so this also checks that High's 2.5 does not stick once High is out.
    EXPECT_EQ(f.camera->orthographicSize, 5.0f);
    // A zoomed camera draws bigger: a 1-unit box at size 2.5 is 192 px wide.
    low->SetActive(false);
    high->SetActive(true);
    // The box sits where High looks, at screen centre (270, 480). Its half width is 96 px when
    // zoomed, so 90 px out is blue and 100 px out is background; unzoomed it would end at 48 px.
    Box(*f.engine, {-2, 1}, kBlue);
    f.Render();
    EXPECT_TRUE(Near(f.At(270 + 90, 480), ToRgb(kBlue), 0));
    EXPECT_TRUE(Near(f.At(270 + 100, 480), ToRgb(RenderFixture::kBackground), 1));
}

TEST(RenderSystem, ACameraZoomedFarInStillDrawsTheVisiblePart) {
    // Fades zoom the camera towards size 0: pictures become hundreds of thousands of pixels wide.
    RenderFixture f;
    // 480 / 0.001 makes one unit 480,000 pixels wide.
    f.camera->orthographicSize = 0.001f;
    SceneObject* o = f.engine->CreateObject("Ball");
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "art/panel.svg"; // opaque blue in the middle
    s->GetObject().SetLocalRotation(10.0f);
    // Order -1 puts this behind the sprite. If the sprite were dropped, the centre would be red,
    // or grey at 128, and both fail the blue check above 150.
    Box(*f.engine, {0.0f, 0.0f}, kRed, 0, -1, {3, 3});
    f.Render();
    Rgb centre = f.At(270, 480);
    EXPECT_GT(centre.b, 150);
    EXPECT_LT(centre.r, 150);
    // Just a little zoomed: the same sprite is a large, directly drawn picture.
    f.camera->orthographicSize = 0.5f; // 960 px per unit
    f.Render();
    EXPECT_GT(f.At(270, 480).b, 150);
    EXPECT_TRUE(Near(f.At(5, 5), ToRgb(kRed), 0)); // the big red box behind fills the screen
}

TEST(RenderSystem, CameraConvertsBetweenScreenAndWorld) {
    RenderFixture f;
    f.camera->GetObject().SetPosition({1, 2, -10});
    f.camera->orthographicSize = 4.8f; // 100 px per unit
    EXPECT_EQ(f.camera->WorldToScreenPoint({1, 2}), (Vec2{270, 480}));
    // The point is 100 px right of and 100 px above the centre, which is one unit each way from
    // (1, 2), with y pointing up in the world.
    Vec2 w = f.camera->ScreenToWorldPoint({370, 380});
    EXPECT_NEAR(w.x, 2.0f, 1e-4f);
    EXPECT_NEAR(w.y, 3.0f, 1e-4f);
    EXPECT_NEAR(f.camera->OrthographicWidth(), 5.4f, 1e-4f);
    EXPECT_EQ(Camera::FindMain(*f.engine), f.camera);
}

TEST(RenderSystem, OverlaysDrawAfterTheWorldInOrder) {
    RenderFixture f;
    Box(*f.engine, {0, 0}, kRed, 100, 100);
    std::vector<int> calls;
    // Order 2 is added before order 1, so the expected calls {1, 2} prove sorting by number, not
    // by time of adding.
    f.system->AddOverlay(2, [&](RenderDevice& d) {
        calls.push_back(2);
        d.FillRect({260, 470, 20, 20}, kBlue);
    });
    int first = f.system->AddOverlay(1, [&](RenderDevice& d) {
        calls.push_back(1);
        EXPECT_FALSE(d.InWorldSpace());
        d.FillRect({250, 450, 40, 60}, kGreen);
    });
    f.Render();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Blue covers x 260 to 280 inside green's 250 to 290, so this pixel shows the later overlay
    // and (255, 455) only the earlier one.
    EXPECT_TRUE(Near(f.At(270, 480), ToRgb(kBlue), 0));
    EXPECT_TRUE(Near(f.At(255, 455), ToRgb(kGreen), 0));
    f.system->RemoveOverlay(first);
    calls.clear();
    f.Render();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(RenderSystem, ScreenshotOfTheNextFrameIsWritten) {
    RenderFixture f;
    Box(*f.engine, {0, 0}, kGreen);
    nudge::test::TempDir dir;
    std::string file = dir.File("render_system_shot.png");
    f.system->RequestScreenshot(file);
    // The request only takes effect with a frame, so the file is loaded after this call.
    f.engine->Frame(1.0 / 60.0);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_TRUE(s) << file;
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
}

TEST(LineRenderer, LocalPointsFollowTheObjectAndWidthScales) {
    RenderFixture f;
    SceneObject* o = f.engine->CreateObject("Line");
    o->SetPosition({1, 1, 0});
    auto* l = o->AddComponent<LineRenderer>();
    l->useWorldSpace = false;
    // With the object at (1, 1) the line runs from (0, 1) to (2, 1) and covers y 0.5 to 1.5, hence
    // the probes at 1.4 and 1.6.
    l->positions = {{-1, 0, 0}, {1, 0, 0}};
    l->width = 0.5f;
    l->widthMultiplier = 2.0f; // 1 unit = 96 px thick
    l->color = kRed;
    f.Render();
    EXPECT_TRUE(Near(f.AtWorld({1, 1.4f}), ToRgb(kRed), 0));
    EXPECT_TRUE(Near(f.AtWorld({1, 1.6f}), ToRgb(RenderFixture::kBackground), 1));
    EXPECT_TRUE(Near(f.AtWorld({1, 0}), ToRgb(RenderFixture::kBackground), 1));
    l->useWorldSpace = true; // now the points are around the origin
    f.Render();
    // Height 0.3 lay below the line before the switch and is inside it now, as it covers y -0.5 to
    // 0.5.
    EXPECT_TRUE(Near(f.AtWorld({0, 0.3f}), ToRgb(kRed), 0));
}

TEST(LineRenderer, TextureOffsetScrollsTheTextureAlongTheLine) {
    RenderFixture f;
    SceneObject* o = f.engine->CreateObject("Conveyor");
    auto* l = o->AddComponent<LineRenderer>();
    l->positions = {{-2.5f, 0, 0}, {2.5f, 0, 0}};
    l->width = 1.0f;
    l->material.texture = "art/stripes.svg";
    f.Render();
    std::vector<Rgb> before;
    // The line spans x 30 to 510, so all 49 samples fall on it, clear of its ends. The loops below
    // rebuild the same x values from the index.
    for (int x = 100; x < 440; x += 7) before.push_back(f.At(float(x), 480));
    l->material.textureOffset.x = 0.25f;
    f.Render();
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (!Near(before[i], f.At(float(100 + 7 * int(i)), 480), 20)) ++changed;
    EXPECT_GT(changed, int(before.size()) / 4);
    // A whole tile later the picture is the same again.
    l->material.textureOffset.x = 1.0f;
    f.Render();
    int same = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (Near(before[i], f.At(float(100 + 7 * int(i)), 480), 20)) ++same;
    EXPECT_GE(same, int(before.size()) - 2);
}

TEST(RenderSystem, FramesWithoutChangesFindCamerasAndRenderersWithoutWalkingTheScene) {
    RenderFixture f;
    // i / 5 is an integer division, giving 5 columns and 10 rows; box 22 lands on (0, 0).
    for (int i = 0; i < 50; ++i) Box(*f.engine, {float(i % 5) - 2.0f, float(i / 5) - 4.0f}, kRed);
    f.engine->CreateObject("Follow")->AddComponent<VirtualCamera>()->priority = 1;
    f.engine->Frame(1.0 / 60.0);
    // Read after a first frame, so the walk that finds the new objects is not counted.
    const uint64_t walks = f.engine->Index().Walks();
    for (int i = 0; i < 10; ++i) {
        f.engine->Frame(1.0 / 60.0);
        EXPECT_NE(Camera::Main(), nullptr);
    }
    EXPECT_EQ(f.engine->Index().Walks(), walks);
    EXPECT_EQ(f.system->LastRendererCount(), 50);
    // A frame that adds a renderer walks once, and draws it.
    SpriteRenderer* added = Box(*f.engine, {0, 0}, kGreen, 0, 1);
    f.engine->Frame(1.0 / 60.0);
    EXPECT_EQ(f.engine->Index().Walks(), walks + 1);
    EXPECT_EQ(f.system->LastRendererCount(), 51);
    EXPECT_TRUE(Near(f.AtWorld({0, 0}), ToRgb(kGreen), 0));
    // One destroyed goes without a walk.
    added->GetObject().Destroy();
    f.engine->Frame(1.0 / 60.0);
    f.engine->Frame(1.0 / 60.0);
    EXPECT_EQ(f.system->LastRendererCount(), 50);
    EXPECT_EQ(f.engine->Index().Walks(), walks + 1);
}

TEST(TextMesh, DrawsInkAroundItsAnchor) {
    if (FontCache::FacePath(FontWeight::Regular).empty()) GTEST_SKIP() << "no CJK font installed";
    RenderFixture f;
    SceneObject* o = f.engine->CreateObject("Label");
    o->SetPosition({0, 2, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "关卡 1";
    t->fontSize = 1.0f;
    t->color = Color{1, 1, 1, 1};
    f.Render();
    int white = 0;
    Vec2 c = RenderFixture::ScreenOf({0, 2});
    // The window is 300 x 120 px around the anchor at (270, 288). Tolerance 10 counts only nearly
    // solid ink, not blended glyph edges.
    for (int y = int(c.y) - 60; y < int(c.y) + 60; ++y)
        for (int x = int(c.x) - 150; x < int(c.x) + 150; ++x)
            if (Near(f.At(float(x), float(y)), {255, 255, 255}, 10)) ++white;
    EXPECT_GT(white, 400);
    EXPECT_TRUE(Near(f.At(c.x, c.y + 200), ToRgb(RenderFixture::kBackground), 1));
}

} // namespace
} // namespace nudge::test
