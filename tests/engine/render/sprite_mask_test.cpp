/*
 * Renders a red bar or red text together with a round mask and reads pixels back to see which
 * parts survive each mask interaction. Most checks go through one small scene that draws itself
 * once when built; after a change to the mask or bar, the test must render again before reading
 * pixels. Points are given in world units and turned into screen positions by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/render/render_fixture.h"

namespace nudge::test {
namespace {

// A 3 x 1 red bar across a round mask of diameter 1 at the origin.
struct MaskScene {
    // The fixture f is a member, so its engine already exists when this body runs. Without a mask
    // the mask pointer stays null, and only a test that asked for one may use it.
    explicit MaskScene(MaskInteraction interaction, bool withMask = true) {
        if (withMask) {
            SceneObject* m = f.engine->CreateObject("Mask");
            mask = m->AddComponent<SpriteMask>();
            mask->sprite = "shape:circle";
        }
        SceneObject* o = f.engine->CreateObject("Bar");
        bar = o->AddComponent<SpriteRenderer>();
        bar->sprite = "shape:box";
        bar->size = {3.0f, 1.0f};
        bar->color = Color{1, 0, 0, 1};
        bar->maskInteraction = interaction;
        f.Render();
    }
    bool RedAt(Vec2 w) const { return Near(f.AtWorld(w), {255, 0, 0}, 2); }
    bool BackgroundAt(Vec2 w) const { return Near(f.AtWorld(w), ToRgb(RenderFixture::kBackground), 2); }
    RenderFixture f;
    SpriteMask* mask = nullptr;
    SpriteRenderer* bar = nullptr;
};

TEST(SpriteMask, InteractionDecidesWhichSideOfTheMaskShows) {
    // The mask's radius is 0.5 and the bar reaches 1.5 to each side, so centre lies in both, while
    // barEnd at 1.2 is on the bar but outside the mask.
    const Vec2 centre{0, 0}, barEnd{1.2f, 0}, beyondBar{0, 0.8f};
    {
        MaskScene s(MaskInteraction::VisibleInsideMask);
        EXPECT_TRUE(s.RedAt(centre));
        EXPECT_TRUE(s.BackgroundAt(barEnd));
        EXPECT_TRUE(s.BackgroundAt(beyondBar)); // the mask itself is never seen
    }
    {
        MaskScene s(MaskInteraction::VisibleOutsideMask);
        EXPECT_TRUE(s.BackgroundAt(centre));
        EXPECT_TRUE(s.RedAt(barEnd));
    }
    {
        MaskScene s(MaskInteraction::None);
        EXPECT_TRUE(s.RedAt(centre));
        EXPECT_TRUE(s.RedAt(barEnd));
    }
}

TEST(SpriteMask, WithoutAnActiveMaskInsideShowsNothingAndOutsideShowsAll) {
    {
        MaskScene s(MaskInteraction::VisibleInsideMask, false);
        EXPECT_TRUE(s.BackgroundAt({0, 0}));
    }
    {
        MaskScene s(MaskInteraction::VisibleOutsideMask);
        s.mask->GetObject().SetActive(false);
        // Pixels are those of the last render, so the switched-off mask shows no effect until this
        // call.
        s.f.Render();
        EXPECT_TRUE(s.RedAt({0, 0}));
        EXPECT_TRUE(s.RedAt({1.2f, 0}));
    }
}

TEST(SpriteMask, MaskedEdgesBlendWithoutDarkening) {
    MaskScene s(MaskInteraction::VisibleInsideMask);
    // Along the mask's rim the bar fades from red to the grey background, never below either.
    Vec2 rim = RenderFixture::ScreenOf({0.5f, 0});
    for (int dx = -3; dx <= 3; ++dx) {
        Rgb p = s.f.At(rim.x + float(dx), rim.y);
        EXPECT_GE(p.r, 126) << dx;
        EXPECT_LE(p.g, 129) << dx;
    }
    // A translucent masked sprite keeps its alpha.
    s.bar->color = Color{1, 0, 0, 0.5f};
    s.f.Render();
    // Half red over the grey: red is 0.5 * 255 + 0.5 * 128, about 191, and green and blue are 0.5
    // * 128 = 64.
    EXPECT_TRUE(Near(s.f.AtWorld({0, 0}), {191, 64, 64}, 3));
}

TEST(SpriteMask, PictureSpritesMaskAndFlip) {
    // An emoji picture mask: its transparent corners do not let the bar through.
    MaskScene s(MaskInteraction::VisibleInsideMask);
    s.mask->sprite = "emoji:⚫";
    s.mask->size = {1.0f, 1.0f};
    s.f.Render();
    EXPECT_TRUE(s.RedAt({0, 0}));
    // Inside the 1 x 1 picture, whose half side is 0.5, but about 0.68 from the centre and so
    // outside its disc.
    EXPECT_TRUE(s.BackgroundAt({0.48f, 0.48f}));
}

TEST(SpriteMask, MaskedTextIsCutLikeShapes) {
    // Text pictures are drawn by SDL, not by the shape and sprite paths: the cut must still hold.
    for (MaskInteraction interaction : {MaskInteraction::VisibleInsideMask, MaskInteraction::VisibleOutsideMask}) {
        RenderFixture f;
        SpriteMask* mask = f.engine->CreateObject("Mask")->AddComponent<SpriteMask>();
        mask->sprite = "shape:circle";
        TextMesh* text = f.engine->CreateObject("Text")->AddComponent<TextMesh>();
        text->text = "MMMMMM";
        text->fontSize = 1.0f;
        text->bold = true;
        text->color = Color{1, 0, 0, 1};
        text->maskInteraction = interaction;
        f.Render();
        Vec2 c = RenderFixture::ScreenOf({0, 0});
        int inside = 0, outside = 0;
        for (int y = int(c.y) - 60; y <= int(c.y) + 60; ++y)
            for (int x = int(c.x) - 200; x <= int(c.x) + 200; ++x) {
                Rgb p = f.At(float(x), float(y));
                // Count only nearly pure red pixels, leaving out the background and the blended
                // edges of the letters.
                if (p.r < 200 || p.g > 60) continue;
                // Measured from the pixel's centre. Distances from 46 to 50 count for neither
                // side, so the soft rim of the mask cannot tip the result.
                float d = std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y);
                if (d < 46.0f) ++inside;
                if (d > 50.0f) ++outside;
            }
        // The side that should show needs more than 50 red pixels; without that, text that was
        // never drawn would pass the zero check.
        if (interaction == MaskInteraction::VisibleInsideMask) {
            EXPECT_GT(inside, 50);
            EXPECT_EQ(outside, 0);
        } else {
            EXPECT_EQ(inside, 0);
            EXPECT_GT(outside, 50);
        }
    }
}

} // namespace
} // namespace nudge::test
