// The software sprite path's resampling against a plain reference: each pixel of the resampled
// picture is found on its own (turned back into the box, mirrored, sampled bilinearly with alpha
// weights, its edge coverage applied), as the path did before unturned pictures were worked out
// by rows and columns. Random pictures, sizes, pivots, mirrors and angles give the same bytes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/sprite_blitter.h"
#include "engine/render/texture.h"
#include "tests/support/surface_compare.h"

namespace nudge {
namespace {

const Uint8* At(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

void ReferenceSample(const SDL_Surface* s, float fx, float fy, float out[4]) {
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    float acc[4] = {0, 0, 0, 0};
    const float wts[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int i = 0; i < 4; ++i) {
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= s->w || ys[i] >= s->h || wts[i] <= 0.0f) continue;
        const Uint8* p = At(s, xs[i], ys[i]);
        float a = float(p[3]) * wts[i];
        for (int c = 0; c < 3; ++c) acc[c] += float(p[c]) * a;
        acc[3] += a;
    }
    if (acc[3] <= 0.0f) {
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        return;
    }
    for (int c = 0; c < 3; ++c) out[c] = acc[c] / acc[3];
    out[3] = acc[3];
}

// Each pixel of the resampled image (its size and pivot as the blitter chose them) on its own.
// The source is small enough (at most twice the wanted size) that no halving is involved.
void ReferenceResample(const SDL_Surface* src, int w, int h, int degrees, Vec2 pivot, int flip, Vec2 pivotAt,
                       SDL_Surface* out) {
    float rad = float(degrees) * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vec2 p{pivot.x * float(w), pivot.y * float(h)};
    float sx = float(src->w) / float(w), sy = float(src->h) / float(h);
    for (int y = 0; y < out->h; ++y) {
        Uint8* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x, o += 4) {
            Vec2 v{float(x) + 0.5f - pivotAt.x, float(y) + 0.5f - pivotAt.y};
            Vec2 d{v.x * c + v.y * s + p.x, -v.x * s + v.y * c + p.y};
            if (d.x < -1.0f || d.y < -1.0f || d.x > float(w) + 1.0f || d.y > float(h) + 1.0f) continue;
            if (flip & 1) d.x = float(w) - d.x;
            if (flip & 2) d.y = float(h) - d.y;
            float t[4];
            ReferenceSample(src, d.x * sx - 0.5f, d.y * sy - 0.5f, t);
            float edge =
                math::Clamp01(std::min({d.x + 0.5f, float(w) - d.x + 0.5f, d.y + 0.5f, float(h) - d.y + 0.5f}));
            float a = t[3] * edge;
            if (a < 0.5f) continue;
            for (int k = 0; k < 3; ++k) o[k] = Uint8(int(double(math::Clamp(t[k], 0.0f, 255.0f)) + 0.5));
            o[3] = Uint8(int(double(std::min(a, 255.0f)) + 0.5));
        }
    }
}

// The blitter's image of texture drawn w x h, turned and mirrored, has the formula's bytes.
void ExpectReferenceBytes(const Texture& texture, int w, int h, int degrees, Vec2 pivot, int flip) {
    Vec2 pivotAt;
    SDL_Surface* image = SpriteBlitter::Resample(texture, w, h, degrees, pivot, flip, pivotAt);
    ASSERT_TRUE(image);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(expected, nullptr, 0);
    ReferenceResample(texture.Pixels(), w, h, degrees, pivot, flip, pivotAt, expected);
    EXPECT_EQ(test::DifferingRows(image, expected), 0);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(image);
}

TEST(SpriteBlitter, ResampledPicturesAreThoseOfThePlainPerPixelFormula) {
    auto device = RenderDevice::CreateOffscreen(8, 8);
    ASSERT_TRUE(device);
    std::mt19937 rng(11);
    for (int round = 0; round < 120; ++round) {
        const int w = 1 + int(rng() % 90), h = 1 + int(rng() % 90);
        // Up to twice the drawn size: the picture is sampled as it is.
        const int sw = std::max(1, int(float(w) * (0.3f + float(rng() % 170) / 100.0f)));
        const int sh = std::max(1, int(float(h) * (0.3f + float(rng() % 170) / 100.0f)));
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(src);
        const int kind = round % 3; // opaque, random alpha, a disc with a transparent surround
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                Uint8* q = static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4;
                for (int k = 0; k < 3; ++k) q[k] = Uint8(rng());
                const int dx = 2 * x - sw, dy = 2 * y - sh;
                q[3] = kind == 0 ? 255 : kind == 1 ? Uint8(rng()) : (dx * dx + dy * dy < sw * sh ? 255 : 0);
            }
        std::shared_ptr<Texture> texture = Texture::FromSurface(device->Sdl(), src);
        SDL_FreeSurface(src);
        ASSERT_TRUE(texture);
        const int degrees = round % 4 == 3 ? int(rng() % 360) : 0;
        const Vec2 pivot{float(rng() % 65) / 64.0f, float(rng() % 65) / 64.0f};
        const int flip = int(rng() % 4);
        SCOPED_TRACE(::testing::Message() << sw << "x" << sh << " drawn " << w << "x" << h << " at " << degrees
                                          << " degrees, flip " << flip);
        ExpectReferenceBytes(*texture, w, h, degrees, pivot, flip);
    }
}

// Turned pictures are worked out several pixels at a time; tiny sources (where most samples straddle
// the picture's border), odd sizes, every mirror and any angle still give the per-pixel bytes.
TEST(SpriteBlitter, TurnedPicturesAreThoseOfThePlainPerPixelFormula) {
    auto device = RenderDevice::CreateOffscreen(8, 8);
    ASSERT_TRUE(device);
    std::mt19937 rng(7);
    for (int round = 0; round < 160; ++round) {
        const bool tiny = round % 4 == 0;
        const int w = tiny ? 1 + int(rng() % 6) : 1 + int(rng() % 70),
                  h = tiny ? 1 + int(rng() % 6) : 1 + int(rng() % 70);
        const int sw = std::max(1, std::min(2 * w, int(float(w) * (0.3f + float(rng() % 170) / 100.0f))));
        const int sh = std::max(1, std::min(2 * h, int(float(h) * (0.3f + float(rng() % 170) / 100.0f))));
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(src);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                Uint8* q = static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4;
                for (int k = 0; k < 4; ++k) q[k] = Uint8(rng());
                if (round % 3 == 0) q[3] = q[3] < 128 ? 0 : 255; // hard edges inside the picture
            }
        std::shared_ptr<Texture> texture = Texture::FromSurface(device->Sdl(), src);
        SDL_FreeSurface(src);
        ASSERT_TRUE(texture);
        const int degrees = 1 + int(rng() % 359);
        const Vec2 pivot{float(rng() % 97) / 64.0f - 0.25f, float(rng() % 97) / 64.0f - 0.25f};
        const int flip = round % 4;
        SCOPED_TRACE(::testing::Message() << sw << "x" << sh << " drawn " << w << "x" << h << " at " << degrees
                                          << " degrees, flip " << flip << ", pivot " << pivot.x << "," << pivot.y);
        ExpectReferenceBytes(*texture, w, h, degrees, pivot, flip);
    }
}

// The image cache keeps what the last frames drew and, once it is large, lets go of what has not
// been drawn for a while (a spinning sprite's cache stays bounded); an image drawn again after that
// is made again, with the same pixels.
TEST(SpriteBlitter, ImagesNotDrawnLatelyGoOnceTheCacheIsLarge) {
    auto device = RenderDevice::CreateOffscreen(8, 8);
    ASSERT_TRUE(device);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(src);
    std::mt19937 rng(3);
    for (int i = 0; i < 96 * 96 * 4; ++i) static_cast<Uint8*>(src->pixels)[i] = Uint8(rng() | 0x80);
    std::shared_ptr<Texture> texture = Texture::FromSurface(device->Sdl(), src);
    SDL_FreeSurface(src);
    ASSERT_TRUE(texture);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(screen);
    const SoftRasterizer::Clip clip{0, 0, 160, 160};
    // Image n of a sequence that never repeats: each a new angle or size.
    auto draw = [&](SpriteBlitter& b, int n) {
        SDL_FillRect(screen, nullptr, 0);
        const float size = n < 0 ? 70.0f : float(60 + n / 360);
        EXPECT_TRUE(b.Draw(screen, clip, *texture, Vec2{80, 80}, size, size, float(n < 0 ? 45 : n % 360),
                           Vec2{0.5f, 0.5f}, 0, Color{}));
        const Uint8* p = static_cast<const Uint8*>(screen->pixels);
        return std::vector<Uint8>(p, p + 160 * 160 * 4);
    };
    const int kStill = -1;
    SpriteBlitter fresh;
    const std::vector<Uint8> still = draw(fresh, kStill), oldest = draw(fresh, 0);

    SpriteBlitter blitter;
    // Ten new images a frame, as from fast spinners, and one sprite that stays still.
    size_t frameBytes = 0, most = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const size_t before = blitter.CachedBytes();
        for (int k = 0; k < 10; ++k) draw(blitter, frame * 10 + k);
        frameBytes = std::max(frameBytes, blitter.CachedBytes() - before);
        EXPECT_EQ(draw(blitter, kStill), still);
        blitter.EndFrame();
        most = std::max(most, blitter.CachedBytes());
        if (frame == 11) {
            // Everything drawn lately is kept.
            for (int n = 0; n < 120; ++n) draw(blitter, n);
            EXPECT_EQ(blitter.CachedBytes(), most) << "nothing new was made";
        }
    }
    EXPECT_LT(most, 40 * frameBytes) << "only about the last half second is kept";
    // Idle for a second: only the still sprite's image and at most a small stock are left.
    for (int frame = 0; frame < 60; ++frame) {
        draw(blitter, kStill);
        blitter.EndFrame();
    }
    EXPECT_LT(blitter.CachedBytes(), most / 2);
    EXPECT_EQ(draw(blitter, 0), oldest);
    SDL_FreeSurface(screen);
}

} // namespace
} // namespace nudge
