/*
 * Edits a closed four-point outline through a SplineShapeRenderer's spline and checks what is
 * taken, refused and drawn. Each test starts from the same new unit square on an object named
 * Jelly. A refused edit must leave the points as they were, and a refused move also logs one
 * error. Later tests follow the points through tangents and tessellation, and through the object's
 * transform into the world outline.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/spline_shape_renderer.h"

namespace nudge {
namespace {

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = engine.CreateObject("Jelly");
        shape = o->AddComponent<SplineShapeRenderer>();
        // A unit square, counter-clockwise: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
        const Vec2 pts[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Inserting at an index equal to the current count appends. A failed ASSERT here ends
        // SetUp, and gtest then skips the test body.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(shape->spline.InsertPointAt(i, pts[i]));
    }
    Engine engine;
    SplineShapeRenderer* shape = nullptr;
};

TEST_F(SplineTest, InvalidMovesAreRefusedWithAnErrorNamingTheShapeAndThePoint) {
    struct Case {
        const char* what;
        int index;
        Vec2 to;
        const char* reason;
    };
    // Point 0's neighbours are 1 and, around the end, 3; the first two moves land 0.005 and 0.004
    // from them. At (1.5, 0.5) the edge from point 3 cuts x = 1 at y = 0.67, on the right edge.
    // Point 1 at (-0.5, 0.5) sends its edge to point 2 through the left side at the same height.
    const Case cases[] = {
        {"onto the next point", 0, {1.0f, 0.005f}, "too close"},
        {"onto the previous point", 0, {0.004f, 1.0f}, "too close"},
        {"across the right edge", 0, {1.5f, 0.5f}, "cross"},
        {"through a side edge", 1, {-0.5f, 0.5f}, "cross"},
    };
    for (const Case& c : cases) {
        Vec2 before = shape->spline.GetPosition(c.index);
        // A new capture for each case, so the count of one error belongs to this move alone.
        LogCapture log;
        EXPECT_FALSE(shape->spline.SetPosition(c.index, c.to)) << c.what;
        EXPECT_EQ(shape->spline.GetPosition(c.index), before) << c.what;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("'Jelly'"), std::string::npos) << line;
        EXPECT_NE(line.find("point " + std::to_string(c.index)), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(SplineTest, ValidMovesAreTakenSilently) {
    LogCapture log;
    EXPECT_TRUE(shape->spline.SetPosition(2, {1.4f, 1.3f}));
    EXPECT_TRUE(shape->spline.SetPosition(0, {0.2f, 0.1f}));
    EXPECT_EQ(shape->spline.GetPosition(2), (Vec2{1.4f, 1.3f}));
    // Checked before the bad index below, which only has to return false and may log.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FALSE(shape->spline.SetPosition(9, {0, 0})); // no such point
}

TEST_F(SplineTest, InsertingAPointThatWouldCrossIsRefused) {
    LogCapture log;
    // Between points 1 and 2, but far to the left: its edges cross the left side.
    EXPECT_FALSE(shape->spline.InsertPointAt(2, {-1.0f, 0.5f}));
    EXPECT_EQ(shape->spline.GetPointCount(), 4);
    EXPECT_TRUE(shape->spline.InsertPointAt(2, {1.5f, 0.5f}));
    EXPECT_EQ(shape->spline.GetPointCount(), 5);
}

TEST_F(SplineTest, ContinuousTangentsMirrorAndCurvesPassThroughThePoints) {
    Spline& s = shape->spline;
    s.SetTangentMode(1, TangentMode::Continuous);
    s.SetRightTangent(1, {0.0f, 0.3f});
    EXPECT_EQ(s.GetLeftTangent(1), (Vec2{0.0f, -0.3f}));
    s.SetTangentMode(1, TangentMode::Broken);
    // In Broken mode the sides are independent: the right tangent keeps the value set while they
    // still mirrored.
    s.SetLeftTangent(1, {0.2f, 0.0f});
    EXPECT_EQ(s.GetRightTangent(1), (Vec2{0.0f, 0.3f}));

    std::vector<Vec2> out;
    s.Tessellate(out, 8);
    // Straight segments keep their two ends; the curved ones around point 1 get 7 more points each.
    EXPECT_EQ(out.size(), 4u + 7u + 7u);
    for (int i = 0; i < 4; ++i) EXPECT_NE(std::find(out.begin(), out.end(), s.GetPosition(i)), out.end());
}

TEST_F(SplineTest, OutlineFollowsTheObjectTransform) {
    shape->GetObject().SetPosition({10.0f, 0.0f, 0.0f});
    shape->GetObject().SetLocalScale({2.0f, 2.0f, 1.0f});
    std::vector<Vec2> w;
    shape->WorldOutline(w);
    ASSERT_EQ(w.size(), 4u);
    // Scale comes before the move: corner (1, 1) doubles to (2, 2), then shifts by 10 in x.
    EXPECT_EQ(w[2], (Vec2{12.0f, 2.0f}));
}

} // namespace
} // namespace nudge
