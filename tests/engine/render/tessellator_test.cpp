/*
 * Checks polygon triangulation, self-crossing tests and outward corner offsets on small shapes
 * whose right answers can be worked out by hand. One helper sums the areas of indexed triangles
 * and another builds star outlines. Triangulations are judged by triangle count and total area, so
 * the order of the triangles does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/tessellator.h"

namespace nudge {
namespace {

float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    float a = 0.0f;
    // Adding 2 to i, rather than taking 2 from the size, keeps an empty list from wrapping round
    // to a huge unsigned number.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec2 x = p[size_t(idx[i])], y = p[size_t(idx[i + 1])], z = p[size_t(idx[i + 2])];
        // The absolute value makes the sum blind to winding and keeps overlapping triangles from
        // cancelling out.
        a += std::fabs(Vec2::Cross(y - x, z - x)) * 0.5f;
    }
    return a;
}

std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> s;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * float(i) / float(points);
        float r = i % 2 ? inner : outer;
        s.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return s;
}

TEST(Tessellator, TrianglesCoverTheExactAreaOfConvexAndConcavePolygons) {
    struct Case {
        const char* name;
        std::vector<Vec2> pts;
    };
    std::vector<Case> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U cup clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}},
        {"five-point star", Star(5, 2.0f, 0.8f)},
        {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<int> idx;
        Tessellator::Triangulate(c.pts, idx);
        // A polygon of n corners takes n - 2 triangles: the L shape has 6 corners, so 4 triangles
        // and 12 indices.
        ASSERT_EQ(idx.size(), (c.pts.size() - 2) * 3) << c.name;
        // SignedArea2 is twice the area, with a sign that depends on the winding; for the L shape
        // 10 is halved to 5.
        float area = std::fabs(Tessellator::SignedArea2(c.pts)) * 0.5f;
        EXPECT_NEAR(TriangleArea(c.pts, idx), area, 1e-3f) << c.name;
    }
}

TEST(Tessellator, FindsCrossingEdgesButNotNeighbours) {
    EXPECT_TRUE(Tessellator::SelfIntersects({{0, 0}, {2, 2}, {2, 0}, {0, 2}})); // bow tie
    EXPECT_FALSE(Tessellator::SelfIntersects({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_FALSE(Tessellator::SelfIntersects(Star(6, 2.0f, 1.0f)));
    EXPECT_FALSE(Tessellator::SegmentsCross({0, 0}, {1, 0}, {1, 0}, {1, 1})); // shared end point
}

TEST(Tessellator, OutwardOffsetsPointAwayFromTheInsideForBothWindings) {
    std::vector<Vec2> ccw{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
    for (const auto& poly : {ccw, cw}) {
        std::vector<Vec2> off;
        Tessellator::OutwardOffsets(poly, off);
        for (size_t i = 0; i < poly.size(); ++i) {
            // The corner (0,0) goes to (-0.1,-0.1), so its distance from the centre grows from
            // about 1.41 to 1.56.
            Vec2 moved = poly[i] + off[i] * 0.1f;
            // Moving out of the square [0,2]^2 increases the distance from its centre.
            EXPECT_GT(Vec2::Distance(moved, {1, 1}), Vec2::Distance(poly[i], {1, 1}));
            // Edges move by exactly one unit: corner offsets are (±1, ±1).
            EXPECT_NEAR(std::fabs(off[i].x), 1.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(off[i].y), 1.0f, 1e-4f);
        }
    }
}

} // namespace
} // namespace nudge
