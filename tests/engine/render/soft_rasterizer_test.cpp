// The software rasterizer's coverage against a slow exact reference: every pixel's coverage is
// the area of the shape inside that pixel, found by clipping the contours to the pixel square in
// double precision. Random shapes run past the clip and the surface on every side, and several
// end exactly on a clip border, where rounding once made the rasterizer write outside its buffers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/soft_rasterizer.h"

namespace nudge {
namespace {

struct P {
    double x, y;
};

// Signed area of the part of the closed contour inside [x0, x1] x [y0, y1] (winding counted).
double AreaInBox(const std::vector<Vec2>& contour, double x0, double y0, double x1, double y1) {
    static std::vector<P> poly, next;
    poly.clear();
    for (Vec2 v : contour) poly.push_back({double(v.x), double(v.y)});
    // Sutherland-Hodgman against the four sides keeps the winding integral of the box exactly.
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            P a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cross(a, b));
        }
        poly.swap(next);
    };
    // Crossings reckoned from the nearer end, so that a point far away does not swamp them.
    auto between = [](double u0, double v0, double u1, double v1, double u) {
        if (std::fabs(u - u0) > std::fabs(u - u1)) {
            std::swap(u0, u1);
            std::swap(v0, v1);
        }
        return v0 + (v1 - v0) * ((u - u0) / (u1 - u0));
    };
    auto atX = [&](double x) { return [x, &between](P a, P b) { return P{x, between(a.x, a.y, b.x, b.y, x)}; }; };
    auto atY = [&](double y) { return [y, &between](P a, P b) { return P{between(a.y, a.x, b.y, b.x, y), y}; }; };
    clip([&](P p) { return p.x >= x0; }, atX(x0));
    if (poly.empty()) return 0.0;
    clip([&](P p) { return p.x <= x1; }, atX(x1));
    clip([&](P p) { return p.y >= y0; }, atY(y0));
    clip([&](P p) { return p.y <= y1; }, atY(y1));
    double area = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        P a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5 * area;
}

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~Surface() { SDL_FreeSurface(s); }
    int Red(int x, int y) const { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4]; }
    void Clear() { SDL_FillRect(s, nullptr, 0); }
};

// Draws the contours in white over black and compares every pixel with the reference; returns
// the number of pixels off by more than the rounding allows, printing the first.
int Mismatches(Surface& surf, SoftRasterizer::Clip clip, const std::vector<std::vector<Vec2>>& contours,
               const std::string& label) {
    surf.Clear();
    SoftRasterizer::Fill(surf.s, clip, contours, Color{1.0f, 1.0f, 1.0f, 1.0f});
    int bad = 0;
    for (int y = 0; y < surf.s->h; ++y)
        for (int x = 0; x < surf.s->w; ++x) {
            double expected = 0.0;
            if (x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1) {
                double sum = 0.0;
                for (const auto& c : contours) sum += AreaInBox(c, x, y, x + 1.0, y + 1.0);
                expected = std::min(std::fabs(sum), 1.0);
                if (expected < 0.002) expected = 0.0;
            }
            int got = surf.Red(x, y);
            if (std::abs(got - expected * 255.0) > 2.5) {
                if (bad == 0)
                    ADD_FAILURE() << label << ": pixel (" << x << ", " << y << ") is " << got << ", expected "
                                  << expected * 255.0;
                ++bad;
            }
        }
    return bad;
}

TEST(SoftRasterizer, CoverageMatchesTheExactAreaForRandomClippedShapes) {
    Surface surf(48, 36);
    std::mt19937 rng(20261225);
    auto uni = [&](double a, double b) { return float(std::uniform_real_distribution<double>(a, b)(rng)); };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    int failedShapes = 0;
    for (int shape = 0; shape < 600 && failedShapes < 3; ++shape) {
        SoftRasterizer::Clip clip{0, 0, 48, 36};
        if (shape % 2) clip = {pick(20), pick(15), 28 + pick(30), 21 + pick(25)};
        // Borders a vertex may sit on exactly: the clip's and the surface's.
        const float xs[] = {float(clip.x0), float(std::min(clip.x1, 48)), 0.0f, 48.0f};
        const float ys[] = {float(clip.y0), float(std::min(clip.y1, 36)), 0.0f, 36.0f};
        std::vector<std::vector<Vec2>> contours(1 + size_t(pick(3)));
        for (auto& c : contours) {
            int n = 3 + pick(6);
            float spread = shape % 5 == 0 ? 400.0f : 40.0f;
            for (int i = 0; i < n; ++i) {
                Vec2 v{uni(24 - spread, 24 + spread), uni(18 - spread, 18 + spread)};
                switch (pick(6)) {
                    case 0: v.x = xs[pick(4)]; break;
                    case 1: v.y = ys[pick(4)]; break;
                    case 2: v = {xs[pick(4)], ys[pick(4)]}; break;
                    default: break;
                }
                c.push_back(v);
            }
        }
        if (Mismatches(surf, clip, contours, "shape " + std::to_string(shape)) > 0) ++failedShapes;
    }
    EXPECT_EQ(failedShapes, 0);
}

TEST(SoftRasterizer, EdgesEndingOnTheBordersStayInside) {
    // Slanted edges that end exactly on the left or right border after many rows, at the first
    // and last rows of the band, and far outside the surface.
    Surface surf(32, 24);
    struct Case {
        const char* name;
        SoftRasterizer::Clip clip;
        std::vector<Vec2> contour;
    };
    const Case cases[] = {
        {"left border", {0, 0, 32, 24}, {{0.0f, 0.0f}, {7.3f, 0.37f}, {9.1f, 23.71f}, {0.0f, 23.9f}}},
        {"left clip", {5, 0, 32, 24}, {{5.0f, 0.1f}, {17.7f, 3.3f}, {13.9f, 19.3f}, {5.0f, 13.61f}}},
        {"right border", {0, 0, 32, 24}, {{32.0f, 0.0f}, {24.3f, 0.77f}, {19.9f, 23.3f}, {32.0f, 23.99f}}},
        {"right clip", {0, 0, 27, 24}, {{27.0f, 0.3f}, {11.1f, 2.7f}, {14.9f, 22.1f}, {27.0f, 17.7f}}},
        {"far outside", {0, 0, 32, 24}, {{-1e20f, -3.0f}, {16.3f, 11.1f}, {1e20f, 30.0f}, {-3.0f, 1e19f}}},
        {"huge", {0, 0, 32, 24}, {{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}},
        {"diagonal from afar", {0, 0, 32, 24}, {{-1e20f, -1e20f}, {10.5f, 5.5f}, {30.25f, 5.5f}}},
        {"steep from afar", {3, 2, 30, 20}, {{4.75f, -1e20f}, {1e10f, 1e20f}, {-1e20f, 9.5f}}},
    };
    for (const Case& c : cases) {
        // Both windings, drawn twice: a cell left set by the first fill would show in the second.
        std::vector<Vec2> reversed(c.contour.rbegin(), c.contour.rend());
        for (const auto& contour : {c.contour, reversed, c.contour})
            EXPECT_EQ(Mismatches(surf, c.clip, {contour}, c.name), 0) << c.name;
    }
}

} // namespace
} // namespace nudge
