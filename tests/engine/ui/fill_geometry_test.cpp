// Fill shapes: horizontal and vertical parts, and the radial fan from the top, clockwise.

#include <gtest/gtest.h>

#include "engine/ui/fill_geometry.h"

namespace nudge {
namespace {

TEST(FillGeometryTest, LinearFillsCutTheRectangle) {
    const UiRect r{10, 20, 100, 50};
    EXPECT_EQ(FillGeometry::Horizontal(r, 0.25f), (UiRect{10, 20, 25, 50}));
    EXPECT_EQ(FillGeometry::Horizontal(r, 0.25f, true), (UiRect{85, 20, 25, 50}));
    EXPECT_EQ(FillGeometry::Horizontal(r, -1.0f).width, 0.0f);
    EXPECT_EQ(FillGeometry::Horizontal(r, 2.0f), r);
    EXPECT_EQ(FillGeometry::Vertical(r, 0.5f), (UiRect{10, 20, 100, 25}));
    EXPECT_EQ(FillGeometry::Vertical(r, 0.5f, true), (UiRect{10, 45, 100, 25}));
}

TEST(FillGeometryTest, RadialFanCoversItsShareOfTheRectangle) {
    for (UiRect r : {UiRect{0, 0, 100, 100}, UiRect{-50, 30, 200, 100}}) {
        const float total = r.width * r.height;
        EXPECT_TRUE(FillGeometry::Radial360(r, 0.0f).empty());
        for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f}) {
            auto fan = FillGeometry::Radial360(r, amount);
            // Fan area: the triangles from the centre (the outline polygon is not closed through it
            // for a full turn, so sum the triangles).
            float area = 0.0f;
            for (size_t i = 1; i + 1 < fan.size(); ++i)
                area += std::fabs(Vec2::Cross(fan[i] - fan[0], fan[i + 1] - fan[0])) * 0.5f;
            EXPECT_NEAR(area, total * amount, total * 1e-4f) << "amount " << amount;
        }
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            auto fan = FillGeometry::Radial360(r, float(i) / 20.0f);
            float area = 0.0f;
            for (size_t k = 1; k + 1 < fan.size(); ++k)
                area += std::fabs(Vec2::Cross(fan[k] - fan[0], fan[k + 1] - fan[0])) * 0.5f;
            EXPECT_GT(area, last);
            last = area;
        }
    }
}

TEST(FillGeometryTest, RadialStartsAtTopAndTurnsClockwise) {
    const UiRect r{0, 0, 100, 100};
    auto quarter = FillGeometry::Radial360(r, 0.25f);
    ASSERT_GE(quarter.size(), 3u);
    EXPECT_EQ(quarter[0], (Vec2{50, 50}));
    EXPECT_NEAR(quarter[1].x, 50.0f, 1e-3f);
    EXPECT_NEAR(quarter[1].y, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().x, 100.0f, 1e-3f); // a quarter turn clockwise ends at the right edge
    EXPECT_NEAR(quarter.back().y, 50.0f, 1e-3f);
    for (Vec2 p : quarter) EXPECT_GE(p.x, 50.0f - 1e-3f);

    auto ccw = FillGeometry::Radial360(r, 0.25f, false);
    EXPECT_NEAR(ccw.back().x, 0.0f, 1e-3f);
    for (Vec2 p : ccw) EXPECT_LE(p.x, 50.0f + 1e-3f);

    // On a wide rectangle an eighth still ends in the top-right corner.
    auto eighth = FillGeometry::Radial360(UiRect{0, 0, 200, 100}, 0.125f);
    EXPECT_NEAR(eighth.back().x, 200.0f, 1e-3f);
    EXPECT_NEAR(eighth.back().y, 100.0f, 1e-3f);
}

} // namespace
} // namespace nudge
