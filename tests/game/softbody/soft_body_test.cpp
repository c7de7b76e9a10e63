// Soft outlines: the per-point placement and tangent rules, the generators' structure (segment
// names, hinges around the ring, anchors), the jelly body's ring and wiring, the circle layout,
// and an outline that stays valid under violent deformation.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/content_assets.h"
#include "engine/core/engine.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "game/softbody/circle_generator.h"
#include "game/softbody/soft_body.h"
#include "game/softbody/soft_outline.h"
#include "game/softbody/soft_surface.h"
#include "game/softbody/soft_surface_obj.h"

using namespace game;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Builds small scenes in a live engine with a physics world, runs the outline generators on them
// and compares the resulting segments, joints and spline with values worked out in the tests. The
// fixture supplies a wired surface; a test then calls BuildSoftBody first, because anchors and
// vertex updates work on the points that it fills. Structure and placement are checked straight
// after direct calls, while the deformation and jelly tests advance engine frames so that physics
// and component start-up take part. The two circle layout tests need no surface and stand outside
// the fixture.
constexpr float kTol = 1e-4f;

struct SoftScene : ::testing::Test {
    nudge::Engine engine;
    // The initializer calls into engine, so engine must stay declared above this member. The
    // unique_ptr is handed to the engine and only a plain pointer is kept here.
    nudge::PhysicsWorld* world = engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());

    /// A surface root with a spline child on the given points and an empty "joints" child.
    SoftSurface* Surface(const std::vector<Vec2>& pts, SceneObject** outlineOut = nullptr, bool twin = false) {
        // The batch covers both creation and wiring, so jointsParent and spriteShapeController are
        // already set when it ends.
        engine.BeginLifecycleBatch();
        SceneObject* root = engine.CreateObject("Surface");
        // Both branches yield a SoftSurface pointer, so a test that needs the twin's own members
        // has to cast back to SoftSurfaceObj.
        SoftSurface* s = twin ? root->AddComponent<SoftSurfaceObj>() : root->AddComponent<SoftSurface>();
        SceneObject* outline = engine.CreateObject("Outline", root);
        auto* shape = outline->AddComponent<nudge::SplineShapeRenderer>();
        // Inserting at the current count appends, so spline index i is pts[i].
        for (Vec2 p : pts) shape->spline.InsertPointAt(shape->spline.GetPointCount(), p);
        // The twin is left without a joints parent because its test expects BuildSoftBody to
        // provide one.
        if (!twin) s->jointsParent = engine.CreateObject("joints", root);
        s->spriteShapeController = shape;
        engine.EndLifecycleBatch();
        if (outlineOut) *outlineOut = outline;
        return s;
    }
    // Points run counterclockwise from (r, 0) in steps of 1/n turn, and the start is not repeated
    // at the end. Ring(8, 1.5) steps by 45 degrees, so index 2 lies at about (0, 1.5).
    static std::vector<Vec2> Ring(int n, float r) {
        std::vector<Vec2> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back(
                {r * std::cos(6.2831855f * float(i) / float(n)), r * std::sin(6.2831855f * float(i) / float(n))});
        return pts;
    }
    static nudge::Spline& SplineOf(SoftSurface& s) { return s.spriteShapeController.Get()->spline; }
};

} // namespace

TEST_F(SoftScene, GeneratedSegmentsAreNamedInSplineOrderAndHingedAroundTheRing) {
    SoftSurface* s = Surface(Ring(12, 2.0f));
    s->limits = {-15.0f, 20.0f};
    s->BuildSoftBody();
    ASSERT_EQ(s->colliders.size(), 12u);
    ASSERT_EQ(s->points.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        SceneObject& seg = s->colliders[size_t(i)].Get()->GetObject();
        // Names count from 1 with two digits: index 0 gives "[Point]: 01" and index 11 gives
        // "[Point]: 12". That is 11 characters plus the terminator, which fits the 16 bytes.
        char name[16];
        std::snprintf(name, sizeof name, "[Point]: %02d", i + 1);
        EXPECT_EQ(seg.Name(), name);
        EXPECT_EQ(seg.Parent(), s->jointsParent.Get());
        auto* hinge = seg.GetComponent<nudge::HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        // Adding 11 instead of subtracting 1 keeps the operand of % non-negative: i = 0 gives 11
        // and i = 5 gives 4.
        const int prev = (i + 11) % 12;
        EXPECT_EQ(hinge->ConnectedBody().Get(),
                  s->colliders[size_t(prev)].Get()->GetObject().GetComponent<nudge::RigidBody2D>());
        EXPECT_TRUE(hinge->UseLimits());
        EXPECT_FLOAT_EQ(hinge->Limits().min, -15.0f);
        EXPECT_FLOAT_EQ(hinge->Limits().max, 20.0f);
        // The capsule lies along the chord and overhangs each end by half the margin.
        const Vec2 a = SplineOf(*s).GetPosition(i), b = SplineOf(*s).GetPosition((i + 1) % 12);
        auto* capsule = seg.GetComponent<nudge::CapsuleCollider2D>();
        EXPECT_NEAR(capsule->Size().x, Vec2::Distance(a, b) + s->overlapMargin * s->radius, kTol);
        // The offset ignores the margin, so the extra length is shared equally by both ends. On
        // this ring the chord is 4 * sin(15 degrees), about 1.035, and the offset about 0.518.
        EXPECT_NEAR(capsule->Offset().x, Vec2::Distance(a, b) * 0.5f, kTol);
    }
    // A second build replaces the segments instead of adding to them.
    s->BuildSoftBody();
    // No frame runs between the build and this count, so the old segments must leave the parent
    // during the call itself, not at some later clean-up.
    EXPECT_EQ(s->jointsParent.Get()->ChildCount(), 12u);
}

// Two points are the smallest ring that builds. Previous and next are then the same segment, so
// the wrap-around has to give 1 for segment 0 and 0 for segment 1, never the segment itself.
TEST_F(SoftScene, TwoPointSplineGivesTwoSegmentsHingedToEachOther) {
    SoftSurface* s = Surface({{-1.0f, 0.0f}, {1.0f, 0.0f}});
    s->BuildSoftBody();
    ASSERT_EQ(s->colliders.size(), 2u);
    auto body = [&](int i) { return s->colliders[size_t(i)].Get()->GetObject().GetComponent<nudge::RigidBody2D>(); };
    EXPECT_EQ(s->colliders[0].Get()->GetObject().GetComponent<nudge::HingeJoint2D>()->ConnectedBody().Get(), body(1));
    EXPECT_EQ(s->colliders[1].Get()->GetObject().GetComponent<nudge::HingeJoint2D>()->ConnectedBody().Get(), body(0));
}

TEST_F(SoftScene, TooFewPointsIsAnErrorThatKeepsTheOldSegments) {
    SoftSurface* s = Surface(Ring(6, 1.0f));
    s->BuildSoftBody();
    SplineOf(*s).Clear();
    SplineOf(*s).InsertPointAt(0, {0.0f, 0.0f});
    // Capturing starts after the first, valid build, so the message can only come from the second
    // one. The count of 6 below also requires the point check to come before the old segments are
    // removed.
    nudge::LogCapture log;
    s->BuildSoftBody();
    EXPECT_TRUE(log.Contains("too few points"));
    EXPECT_EQ(s->jointsParent.Get()->ChildCount(), 6u);
}

TEST_F(SoftScene, AnchorsSkipTheGivenNumberOfSegments) {
    SoftSurface* s = Surface(Ring(10, 2.0f));
    s->BuildSoftBody();
    s->anchorStepsToSkip = 2;
    s->anchorSpringFrequency = 4.0f;
    s->GenerateAnchors();
    SceneObject* anchors = s->GetObject().FindChild("Anchors");
    ASSERT_NE(anchors, nullptr);
    EXPECT_EQ(anchors->Layer(), 6);
    EXPECT_EQ(anchors->GetComponent<nudge::RigidBody2D>()->BodyType(), nudge::BodyType2D::Static);
    std::vector<int> anchored;
    for (auto* spring : anchors->GetComponents<nudge::SpringJoint2D>()) {
        // Springs carry no index, so each is traced back to its segment by comparing body
        // pointers. The list keeps the order of the springs, which makes the comparison below
        // check order as well as membership.
        for (int i = 0; i < 10; ++i)
            if (spring->ConnectedBody().Get() ==
                s->points[size_t(i)].Get()->GetObject().GetComponent<nudge::RigidBody2D>())
                anchored.push_back(i);
        EXPECT_NEAR(spring->Distance(), 0.0f, 0.006f); // the physics layer's shortest spring is 0.005
        EXPECT_FLOAT_EQ(spring->Frequency(), 4.0f);
    }
    // Skipping 2 means a step of 3. Ten is not a multiple of 3, so the last anchor, 9, sits right
    // beside anchor 0 across the seam.
    EXPECT_EQ(anchored, (std::vector<int>{0, 3, 6, 9}));
}

TEST_F(SoftScene, TangentsFollowTheNeighboursWithFixedOrRealScale) {
    // An uneven ring: the neighbours of point 0 are at different distances.
    const std::vector<Vec2> pts = {{2.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -3.0f}};
    for (bool original : {false, true}) {
        SCOPED_TRACE(original ? "original scale" : "fixed scale");
        SoftSurface* s = Surface(pts);
        s->BuildSoftBody();
        s->canUseOriginalScale = original;
        s->canApplyRigidity = false;
        s->UpdateVertices();
        const nudge::Spline& sp = SplineOf(*s);
        auto at = [&](int i) { return SoftOutline::LocalXY(s->points[size_t(i)].Get()->GetObject()); };
        // Point 0 is chosen because its previous neighbour, 3, is reached only by wrapping.
        const Vec2 v = at(0), prev = at(3), next = at(1);
        const Vec2 half = (next - prev) * 0.5f;
        // Each side is scaled by the distance to its own neighbour, or by 0.33 on both sides. With
        // the segments on the listed points, half is (0, 2): the fixed right tangent is (0, 0.66),
        // while real scale gives about (0, 4.47) on the right and (0, -7.21) on the left.
        const float left = original ? Vec2::Distance(v, prev) : 0.33f;
        const float right = original ? Vec2::Distance(next, v) : 0.33f;
        EXPECT_NEAR(sp.GetLeftTangent(0).x, -half.x * left, kTol);
        EXPECT_NEAR(sp.GetLeftTangent(0).y, -half.y * left, kTol);
        EXPECT_NEAR(sp.GetRightTangent(0).x, half.x * right, kTol);
        EXPECT_NEAR(sp.GetRightTangent(0).y, half.y * right, kTol);
        EXPECT_EQ(sp.GetTangentMode(0), nudge::TangentMode::Continuous);
        // Both passes share one engine, so the first surface is removed before the second is built
        // in the same place.
        s->GetObject().DestroyImmediate();
    }
}

TEST_F(SoftScene, RefusedPositionFallsBackOutwardAndAPointAtTheOriginStaysPut) {
    // Four segments drive a square outline; the offset below segment 0 would fold the outline,
    // so that point is pushed away from the origin instead.
    SoftSurface* s = Surface({{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}});
    s->BuildSoftBody();
    s->canApplyRigidity = false;
    s->splineOffset = 0.5f;
    SceneObject& seg0 = s->points[0].Get()->GetObject();
    s->axisOffset = -3.0f; // segment 0 runs leftwards along the top: this lands below the bottom edge
    nudge::LogCapture log;
    s->UpdateVertices();
    const Vec2 v = SoftOutline::LocalXY(seg0);
    // This direction points from the segment towards the origin, so subtracting it below moves the
    // point outward. For v = (1, 1) it is about (-0.707, -0.707), and the result is (1, 1) plus
    // 0.707 * (r + 0.5) on each axis.
    const Vec2 out = SoftOutline::NormalizedOrZero(Vec2{0, 0} - v);
    // The push uses the capsule's full Size().y, not half of it, and colliderRadius is expected to
    // hold that same value.
    const float r = seg0.GetComponent<nudge::CapsuleCollider2D>()->Size().y;
    EXPECT_NEAR(SplineOf(*s).GetPosition(0).x, (v - out * (r + 0.5f)).x, kTol);
    EXPECT_NEAR(SplineOf(*s).GetPosition(0).y, (v - out * (r + 0.5f)).y, kTol);
    EXPECT_FLOAT_EQ(s->colliderRadius, r);

    // A zero or nearly zero vector has no usable direction and gives zero instead of a division by
    // a tiny length. In the fallback formula the push then vanishes and the point remains at v.
    EXPECT_EQ(SoftOutline::NormalizedOrZero({0.0f, 0.0f}).x, 0.0f);
    EXPECT_EQ(SoftOutline::NormalizedOrZero({1e-6f, 0.0f}).x, 0.0f);
}

TEST_F(SoftScene, TheTwinGeneratorFindsItsSplineAndMakesItsJoints) {
    SoftSurface* s = Surface(Ring(8, 1.5f), nullptr, true);
    // Clearing the reference that Surface set forces the build to look up the spline itself.
    s->spriteShapeController = nullptr;
    // Starts the root away from the origin, so that the zero checked below shows the build has
    // reset its position.
    s->GetObject().SetLocalPosition({3.0f, 1.0f, 0.0f});
    s->BuildSoftBody();
    ASSERT_NE(s->spriteShapeController.Get(), nullptr);
    ASSERT_NE(s->jointsParent.Get(), nullptr);
    EXPECT_EQ(s->jointsParent.Get()->Name(), "joints");
    EXPECT_EQ(s->jointsParent.Get()->ChildCount(), 8u);
    EXPECT_EQ(s->GetObject().LocalPosition().x, 0.0f);
    // Compared with a default-constructed twin, so the check follows the default if that changes.
    EXPECT_EQ(static_cast<SoftSurfaceObj*>(s)->colliderRadius, SoftSurfaceObj{}.colliderRadius);
}

TEST_F(SoftScene, ViolentDeformationKeepsTheOutlineFiniteAndValid) {
    SoftSurface* s = Surface(Ring(14, 1.25f));
    s->BuildSoftBody();
    s->GenerateAnchors();
    // The fixed seed repeats the same pushes on each run with the same standard library. In the
    // braced force below, x is drawn before y, as braces fix the order of evaluation.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> push(-40.0f, 40.0f);
    nudge::LogCapture log;
    // 240 frames are 4 simulated seconds. Impulses fall on frames 0, 20 and so on up to 220,
    // twelve bursts in all, with 20 frames between them for the joints to react.
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 20 == 0)
            for (const auto& p : s->points)
                p.Get()->GetObject().GetComponent<nudge::RigidBody2D>()->AddForce({push(rng), push(rng)},
                                                                                  nudge::ForceMode2D::Impulse);
        engine.Frame(1.0f / 60.0f);
        const nudge::Spline& sp = SplineOf(*s);
        std::vector<Vec2> pts;
        for (int i = 0; i < sp.GetPointCount(); ++i) {
            const Vec2 p = sp.GetPosition(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame << " point " << i;
            pts.push_back(p);
        }
        // Needs its own loop, since Problem judges a point against the whole list and pts must be
        // complete first. By then the coordinates are known to be finite.
        for (int i = 0; i < int(pts.size()); ++i) ASSERT_EQ(nudge::Spline::Problem(pts, i), "") << "frame " << frame;
    }
}

TEST(SoftBodyRing, CirclePointsRunClockwiseEndingAtTheStart) {
    const auto pts = SoftBody::circlePoints(0.5f, 15.0f);
    ASSERT_EQ(pts.size(), 15u);
    // The first of 15 points is at 14/15 of a turn, 336 degrees, about (0.457, -0.203). The last
    // is at angle 0, so the start of the circle comes at the end of the list.
    const float first = 14.0f / 15.0f * 6.2831855f;
    EXPECT_NEAR(pts.front().x, 0.5f * std::cos(first), kTol);
    EXPECT_NEAR(pts.front().y, 0.5f * std::sin(first), kTol);
    EXPECT_NEAR(pts.back().x, 0.5f, kTol);
    EXPECT_NEAR(pts.back().y, 0.0f, kTol);
}

TEST(CircleGeneratorTest, FourPointsCounterClockwiseFromTheRight) {
    nudge::Engine engine;
    SceneObject* o = engine.CreateObject("Circle");
    auto* shape = o->AddComponent<nudge::SplineShapeRenderer>();
    auto* gen = o->AddComponent<CircleGenerator>();
    gen->numberOfPoints = 4;
    gen->radius = 5.0f;
    {
        // The generator has no shape yet, so this call must report it and return. The inner scope
        // ends the capture before the real run.
        nudge::LogCapture log;
        gen->GenerateCircle();
        EXPECT_TRUE(log.Contains("no spline shape"));
    }
    gen->spriteShapeController = shape;
    gen->GenerateCircle();
    const std::vector<Vec2> expected = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}};
    ASSERT_EQ(shape->spline.GetPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(shape->spline.GetPosition(i).x, expected[size_t(i)].x, kTol);
        EXPECT_NEAR(shape->spline.GetPosition(i).y, expected[size_t(i)].y, kTol);
        EXPECT_EQ(shape->spline.GetTangentMode(i), nudge::TangentMode::Continuous);
    }
}

TEST_F(SoftScene, JellyRingOfTwoNodesWiresBothNeighboursToTheOtherNode) {
    // The root is set before the template is loaded, since the template path below is relative to
    // it.
    nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    engine.BeginLifecycleBatch();
    SceneObject* o = engine.CreateObject("Jelly");
    o->AddComponent<nudge::RigidBody2D>();
    SceneObject* outline = engine.CreateObject("Outline", o);
    auto* shape = outline->AddComponent<nudge::SplineShapeRenderer>();
    auto* body = o->AddComponent<SoftBody>();
    body->SpriteShape = shape;
    body->NodePrefab = nudge::TemplateRef::Load("templates/soft/jelly_node.json");
    ASSERT_TRUE(body->NodePrefab.IsSet());
    // With two nodes, the previous and next neighbour coincide, which is the edge case for the
    // ring's wrap-around.
    body->count = 2;
    engine.EndLifecycleBatch();
    engine.Frame(1.0f / 60.0f); // starts: nodes made, wired at the end of this frame
    ASSERT_EQ(body->points.size(), 2u);
    EXPECT_TRUE(body->_ready);
    EXPECT_EQ(shape->spline.GetPointCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        SceneObject* node = body->points[size_t(i)].Get();
        SceneObject* other = body->points[size_t(1 - i)].Get();
        EXPECT_EQ(node->Parent(), o);
        auto springs = node->GetComponents<nudge::SpringJoint2D>();
        // Stops the test before indices 0 to 2 are read from a shorter list. Their order matters:
        // first the spring to the centre body, then the two to the neighbours.
        ASSERT_GE(springs.size(), 3u);
        auto* otherBody = other->GetComponent<nudge::RigidBody2D>();
        EXPECT_EQ(springs[0]->ConnectedBody().Get(), o->GetComponent<nudge::RigidBody2D>());
        EXPECT_EQ(springs[1]->ConnectedBody().Get(), otherBody);
        EXPECT_EQ(springs[2]->ConnectedBody().Get(), otherBody);
        EXPECT_EQ(node->GetComponent<nudge::DistanceJoint2D>()->ConnectedBody().Get(), otherBody);
        for (auto* s : springs) EXPECT_FALSE(s->AutoConfigureDistance());
    }
}
