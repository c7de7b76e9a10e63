// Queries with layer masks: ray casts, circle casts, circle and point overlaps and their order.

#include "tests/engine/physics/physics_fixture.h"

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace nudge::test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Leaves the collider at its default size, which the tests below take as 1 by 1: a box at x =
    // 3 has its near face at 2.5. There is no rigid body, so hits on it report none.
    SceneObject* StaticBox(const std::string& name, Vec2 at, int layer = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        o->SetLayer(layer);
        o->AddComponent<BoxCollider2D>();
        return o;
    }
    SceneObject* StaticCircle(const std::string& name, Vec2 at, float r) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        o->AddComponent<CircleCollider2D>()->SetRadius(r);
        return o;
    }
    // Joins the names in the order given, so comparing with one string checks both the content and
    // the order of a result.
    static std::string Names(const std::vector<Collider2D*>& cs) {
        std::string s;
        for (Collider2D* c : cs) s += (s.empty() ? "" : ",") + c->GetObject().Name();
        return s;
    }
};

// "far" is created before "near", so returning hits in creation order would fail. The direction
// (2, 0) is deliberately not of unit length: the expected distance is still 2.5 world units, not
// 1.25 multiples of the direction.
TEST_F(QueriesTest, RayCastFindsTheNearestHitAndAllHitsInOrder) {
    StaticBox("far", {6.0f, 0.0f}, 3);
    StaticBox("near", {3.0f, 0.0f}, 2);
    SceneObject* body = Box("body", {9.0f, 0.0f}, {1.0f, 1.0f}, BodyType2D::Kinematic);
    RaycastHit2D hit = Physics2D::RayCast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetObject().Name(), "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_TRUE(hit.rigidbody.IsNone());

    std::vector<RaycastHit2D> all = Physics2D::RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->GetObject().Name(), "far");
    // The third box is the one made with a rigid body, so its hit must carry that body. Its near
    // face is at 9 - 0.5 = 8.5.
    EXPECT_EQ(all[2].rigidbody.Get(), body->GetComponent<RigidBody2D>());
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-4f);

    // Masks, and the distance limit.
    EXPECT_EQ(Physics2D::RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, ~(1u << 2)).collider->GetObject().Name(), "far");
    // The nearest face is 2.5 away, beyond the limit of 2.
    EXPECT_FALSE(Physics2D::RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f));
    EXPECT_FALSE(Physics2D::RayCast({0.0f, 0.0f}, {-1.0f, 0.0f}));
}

TEST_F(QueriesTest, ZeroDirectionTestsThePointAndAStartInsideHitsAtOnce) {
    StaticBox("box", {0.0f, 0.0f});
    // A zero direction can't be normalised, so the ray shrinks to a test of its start point: a hit
    // at distance 0 if a collider contains it, otherwise nothing.
    RaycastHit2D inside = Physics2D::RayCast({0.2f, 0.1f}, {0.0f, 0.0f});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.point, Vec2(0.2f, 0.1f));
    EXPECT_FALSE(Physics2D::RayCast({2.0f, 0.0f}, {0.0f, 0.0f}));
    RaycastHit2D out = Physics2D::RayCast({0.2f, 0.1f}, {1.0f, 0.0f});
    ASSERT_TRUE(out);
    EXPECT_EQ(out.distance, 0.0f);
}

// The box's near face is at 2.5 and the circle's radius is 0.5, so the centre stops at 2.0 while
// the contact point is at 2.5. A circle passing at y = 1.2 reaches down to 0.7 and clears the top
// face at 0.5.
TEST_F(QueriesTest, CircleCastStopsWhereTheCircleTouches) {
    SceneObject* target = Box("target", {3.0f, 0.0f}, {1.0f, 1.0f}, BodyType2D::Static);
    RaycastHit2D hit = Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody.Get(), target->GetComponent<RigidBody2D>());
    EXPECT_NEAR(hit.distance, 2.0f, 0.02f);
    EXPECT_NEAR(hit.centroid.x, 2.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // Passing above, masked out, starting inside, not moving.
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 1.2f}, 0.5f, {1.0f, 0.0f}));
    // ~1u clears bit 0 and keeps every other layer, which leaves out the target on layer 0.
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, 100.0f, ~1u));
    EXPECT_EQ(Physics2D::CircleCast({2.8f, 0.0f}, 0.5f, {1.0f, 0.0f}).distance, 0.0f);
    // Without movement the cast is an overlap test: from 2.2 the circle reaches 2.7, past the face
    // at 2.5, while from 1.0 it reaches only 1.5.
    RaycastHit2D still = Physics2D::CircleCast({2.2f, 0.0f}, 0.5f, {0.0f, 0.0f});
    ASSERT_TRUE(still);
    EXPECT_EQ(still.collider->GetObject().Name(), "target");
    EXPECT_FALSE(Physics2D::CircleCast({1.0f, 0.0f}, 0.5f, {0.0f, 0.0f}));
}

// The creation order differs from the expected order, so only sorting by outline distance passes:
// "b" is the oldest but comes last. A circle containing the query centre counts as nearest, even
// though its own centre is 2 away. The twins tie at 0.6, so the older one goes first.
TEST_F(QueriesTest, OverlapCircleOrdersByDistanceToTheOutlineThenAge) {
    StaticCircle("b", {1.0f, 0.0f}, 0.1f);      // outline 0.9 away
    StaticCircle("c", {-0.6f, 0.0f}, 0.1f);     // 0.5 away
    StaticCircle("a", {0.3f, 0.0f}, 0.1f);      // 0.2 away
    StaticCircle("inside", {0.0f, 2.0f}, 2.5f); // contains the centre
    StaticCircle("twin1", {0.0f, -0.7f}, 0.1f); // 0.6 away, older
    StaticCircle("twin2", {0.0f, 0.7f}, 0.1f);  // 0.6 away
    StaticCircle("outside", {3.0f, 0.0f}, 0.1f);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f)), "inside,a,c,twin1,twin2,b");
    // A radius of 0.55 still reaches "c" at 0.5 but not the twins at 0.6.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.55f)), "inside,a,c");
    engine.Find("a")->SetLayer(4);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.55f, 1u << 4)), "a");
}

// The capsule has a radius of 0.25 and its upper cap is centred at (0, 0.75). The point (0.24,
// 0.99) is about 0.34 from there, so it lies outside although the bounding box contains it. The
// "L" is shifted by 4 in x: (5.5, 1.5) is its local point (1.5, 1.5), in the notch, where a convex
// hull would wrongly report a hit.
TEST_F(QueriesTest, OverlapPointAndShapesOfEveryKind) {
    SceneObject* cap = engine.CreateObject("capsule");
    cap->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 2.0f});
    SceneObject* poly = engine.CreateObject("poly");
    poly->SetPosition({4.0f, 0.0f, 0.0f});
    // A concave "L".
    poly->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    SceneObject* edge = engine.CreateObject("edge");
    // The last point is only 0.001 below the one before it; the long segment at y = -3 must still
    // be hit.
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{-5, -3}, {5, -3}, {5, -3.001f}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.9f})->GetObject().Name(), "capsule");
    EXPECT_EQ(Physics2D::OverlapPoint({0.24f, -0.5f})->GetObject().Name(), "capsule");
    EXPECT_EQ(Physics2D::OverlapPoint({0.24f, 0.99f}), nullptr) << "the capsule's corner is round";
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 1.5f})->GetObject().Name(), "poly");
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 1.5f}), nullptr) << "the notch of the L is empty";
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f})->GetObject().Name(), "poly");
    // At x = 2 the ray passes between the capsule and the "L", so the edge is the first thing
    // below it.
    RaycastHit2D down = Physics2D::RayCast({2.0f, 0.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->GetObject().Name(), "edge");
    EXPECT_NEAR(down.distance, 3.0f, 1e-3f);
    // Scale reaches the shapes.
    cap->SetLocalScale({2.0f, 2.0f, 1.0f});
    world->SyncPending();
    // Unscaled, the capsule ends at y = 1; doubled, it ends at 2, so this point is hit only if the
    // new scale reached the shape.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.9f})->GetObject().Name(), "capsule");
}

// The inside and outside points are relative to the object's position, not to the collider's
// offset centre.
struct CapsuleCase {
    CapsuleDirection2D direction;
    Vec2 size, offset, inside, outside;
};

// The fixture already derives from the test base class, so only the parameter interface is added
// here.
class CapsuleTest : public QueriesTest, public ::testing::WithParamInterface<CapsuleCase> {};

// The object stands at (1, 1) rather than the origin, so a test point that ignored its position
// would give a wrong answer.
TEST_P(CapsuleTest, ShapeFollowsDirectionSizeAndOffset) {
    SceneObject* o = engine.CreateObject("capsule");
    o->SetPosition({1.0f, 1.0f, 0.0f});
    auto* c = o->AddComponent<CapsuleCollider2D>();
    c->SetDirection(GetParam().direction);
    c->SetSize(GetParam().size);
    c->SetOffset(GetParam().offset);
    EXPECT_TRUE(c->OverlapPoint(Vec2(1.0f, 1.0f) + GetParam().inside));
    EXPECT_FALSE(c->OverlapPoint(Vec2(1.0f, 1.0f) + GetParam().outside));
}

// Row names, in the order of the values below.
const char* const kCapsuleTestRows[] = {"HorizontalEnd", "HorizontalSide", "Vertical", "ShorterThanThick"};
// In the first row the right cap is centred at (1.75, 0) with radius 0.25: (1.95, 0) is 0.2 away
// and inside, (1.95, 0.2) about 0.28 away and outside. In the last row the circle has radius 0.5,
// so (0, 0.45) is inside although half the given height is only 0.25. Names are looked up by
// index, so a new value needs its own row name.
INSTANTIATE_TEST_SUITE_P(
    Physics, CapsuleTest,
    ::testing::Values(
        // A horizontal segment capsule 2 long, 0.5 thick, centred on its chord's middle.
        CapsuleCase{CapsuleDirection2D::Horizontal, {2.0f, 0.5f}, {1.0f, 0.0f}, {1.95f, 0.0f}, {1.95f, 0.2f}},
        CapsuleCase{CapsuleDirection2D::Horizontal, {2.0f, 0.5f}, {1.0f, 0.0f}, {0.3f, 0.24f}, {-0.1f, 0.0f}},
        CapsuleCase{CapsuleDirection2D::Vertical, {0.5f, 2.0f}, {0.0f, 0.0f}, {0.0f, -0.95f}, {0.2f, -0.95f}},
        // Shorter than thick: a circle.
        CapsuleCase{CapsuleDirection2D::Vertical, {1.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.45f}, {0.4f, 0.4f}}),
    [](const auto& info) { return std::string(kCapsuleTestRows[info.index]); });

// No frame runs and nothing is synchronised by hand, so the queries themselves must take in the
// new collider, the move and the deactivation.
TEST_F(QueriesTest, QueriesSeeCollidersMadeAndMovedThisFrame) {
    SceneObject* o = StaticBox("box", {0.0f, 0.0f});
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    o->SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
    o->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
}

// Uses a bare engine, because the fixture would add a world. Each query must then return its empty
// result.
TEST(QueriesWithoutWorld, FindNothing) {
    Engine engine;
    EXPECT_FALSE(Physics2D::RayCast({0.0f, 0.0f}, {1.0f, 0.0f}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

} // namespace
} // namespace nudge::test
