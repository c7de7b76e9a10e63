// Rigid bodies: transform sync and teleports, move-position, freeze constraints, mass
// properties, colliders finding their body, and the lifecycle of the Box2D objects.

#include "tests/engine/physics/physics_fixture.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"

namespace nudge::test {
namespace {

// Adds nothing to the physics fixture; it gives these tests a suite name and a base for the
// parameterized suites below.
class BodyTest : public PhysicsTest {};

// Data flows both ways: a step writes the body's pose to the object, and a write to the object
// moves the body at the next step. The body sets x, y and rotation, never z.
TEST_F(BodyTest, BodyDrivesItsObjectAndATransformWriteTeleportsIt) {
    SceneObject* b = Ball("ball", {0.0f, 10.0f});
    b->SetPosition({0.0f, 10.0f, 3.0f});
    Steps(25);
    EXPECT_LT(b->Position().y, 9.0f);
    EXPECT_EQ(b->Position().z, 3.0f) << "z is the object's own";
    b->SetPosition({5.0f, 20.0f, 3.0f});
    b->SetRotation(45.0f);
    auto* rb = b->GetComponent<RigidBody2D>();
    // Drops the speed gained in the fall. One step from rest then falls just 9.81 x 0.02 x 0.02 =
    // 0.004 units, within the tolerance on y.
    rb->SetVelocity({});
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 20.0f, 0.01f);
    EXPECT_NEAR(rb->Rotation(), 45.0f, 1e-3f);
}

// The box has its own body but isn't moved by physics here, so moving the parent carries it along:
// 1 + 10 = 11.
TEST_F(BodyTest, BodyUnderAMovedParentFollowsIt) {
    SceneObject* root = engine.CreateObject("root");
    SceneObject* b = Box("box", {1.0f, 0.0f}, {1.0f, 1.0f}, BodyType2D::Kinematic);
    b->SetParent(root);
    Steps(1);
    root->SetPosition({10.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(b->GetComponent<RigidBody2D>()->Position().x, 11.0f, 1e-4f);
}

// When the parent is moved by its own body, objects below it that have bodies mustn't inherit the
// fall. Each keeps the world pose of its own body, also two levels down.
TEST_F(BodyTest, BodyBelowAnotherBodyKeepsItsOwnPose) {
    SceneObject* parent = Ball("parent", {0.0f, 10.0f});
    SceneObject* child = Box("child", {3.0f, 10.0f}, {0.5f, 0.5f}, BodyType2D::Kinematic);
    child->SetParent(parent);
    SceneObject* grandchild = Ball("grandchild", {6.0f, 10.0f}, 0.25f);
    // Without gravity this dynamic body has no reason to move, so a change in its height could
    // come only from the parents.
    grandchild->GetComponent<RigidBody2D>()->SetGravityScale(0.0f);
    grandchild->SetParent(child);
    Steps(30);
    EXPECT_LT(parent->Position().y, 8.5f);
    EXPECT_NEAR(child->Position().y, 10.0f, 1e-4f) << "the kinematic child does not fall with its parent";
    EXPECT_NEAR(grandchild->Position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(child->GetComponent<RigidBody2D>()->Position().y, 10.0f, 1e-4f);
}

struct MoveCase {
    BodyType2D type;
    Vec2 target;
};

class MovePositionTest : public BodyTest, public ::testing::WithParamInterface<MoveCase> {};

// The target is reached in one step whatever the distance, and the velocity from before the move
// is left in place. For the dynamic rows this also means that the step adds no gravity, which
// would have changed y by about 0.2.
TEST_P(MovePositionTest, ArrivesDuringTheNextStepAndKeepsItsVelocity) {
    SceneObject* b = Box("box", {0.0f, 0.0f}, {0.5f, 0.5f}, GetParam().type);
    auto* rb = b->GetComponent<RigidBody2D>();
    rb->SetVelocity({0.0f, 1.0f});
    Steps(1);
    // Taken after a step, so for a dynamic body it already contains that step's gravity.
    Vec2 before = rb->Velocity();
    rb->MovePosition(GetParam().target);
    EXPECT_NE(rb->Position(), GetParam().target) << "not before the step";
    Steps(1);
    EXPECT_NEAR(rb->Position().x, GetParam().target.x, 1e-4f);
    EXPECT_NEAR(rb->Position().y, GetParam().target.y, 1e-4f);
    EXPECT_NEAR(b->Position().x, GetParam().target.x, 1e-4f) << "and its object with it";
    EXPECT_NEAR(rb->Velocity().x, before.x, 1e-4f);
    EXPECT_NEAR(rb->Velocity().y, before.y, 1e-4f);
}

// Row names, in the order of the values below.
const char* const kMovePositionTestRows[] = {"KinematicNear", "DynamicNear", "KinematicFar", "DynamicFar"};
// The far rows go well past the 2 units that stock Box2D lets a body travel in a step. Names are
// picked by index, so a new value needs its name at the same place in the array above.
INSTANTIATE_TEST_SUITE_P(Physics, MovePositionTest,
                         ::testing::Values(MoveCase{BodyType2D::Kinematic, {1.0f, 0.5f}},
                                           MoveCase{BodyType2D::Dynamic, {0.5f, -0.3f}},
                                           MoveCase{BodyType2D::Kinematic, {30.0f, 0.0f}},
                                           MoveCase{BodyType2D::Dynamic, {-25.0f, 4.0f}}),
                         [](const auto& info) { return std::string(kMovePositionTestRows[info.index]); });

// The pusher advances 0.05 units in each of 20 steps, ending at x = 1 with its right side at 1.25.
// The box's left side starts at 0.75, so it has to give way. A plain teleport would make no such
// push.
TEST_F(BodyTest, MovedKinematicBodyPushesWhatIsInItsWay) {
    SceneObject* pusher = Box("pusher", {0.0f, 0.5f}, {0.5f, 1.0f}, BodyType2D::Kinematic);
    SceneObject* box = Box("box", {1.0f, 0.0f}, {0.5f, 0.5f});
    // Keeps the box at the pusher's height instead of letting it fall out of the way.
    box->GetComponent<RigidBody2D>()->SetGravityScale(0.0f);
    for (int i = 1; i <= 20; ++i) {
        pusher->GetComponent<RigidBody2D>()->MovePosition({0.05f * float(i), 0.5f});
        Steps(1);
    }
    EXPECT_GT(box->Position().x, 1.2f);
}

// A constraint set with, for each direction, whether the body should still move or turn.
struct FreezeCase {
    RigidbodyConstraints2D constraints;
    bool xMoves, yMoves, turns;
};

class FreezeTest : public BodyTest, public ::testing::WithParamInterface<FreezeCase> {};

// Tries to move the body by velocity first and by force and torque later, as a frozen axis must
// resist both. Gravity acts throughout, so a frozen y also has to carry the weight.
TEST_P(FreezeTest, FrozenAxesStayPut) {
    SceneObject* b = Box("box", {1.0f, 2.0f});
    auto* rb = b->GetComponent<RigidBody2D>();
    rb->SetConstraints(GetParam().constraints);
    rb->SetVelocity({3.0f, 3.0f});
    rb->SetAngularVelocity(90.0f);
    Steps(20);
    rb->AddForce({20.0f, 10.0f});
    rb->AddTorque(5.0f);
    Steps(20);
    Vec3 p = b->Position();
    // Compares two truth values, so a row fails both when a frozen axis moves and when a free one
    // stands still. The tighter limits below catch slow drift on a frozen axis.
    EXPECT_EQ(std::fabs(p.x - 1.0f) > 0.1f, GetParam().xMoves) << p.x;
    EXPECT_EQ(std::fabs(p.y - 2.0f) > 0.1f, GetParam().yMoves) << p.y;
    EXPECT_EQ(std::fabs(b->Rotation()) > 1.0f, GetParam().turns) << b->Rotation();
    if (!GetParam().xMoves) {
        EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    }
    if (!GetParam().yMoves) {
        EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    }
    // Releasing the constraints frees the body where it is.
    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->SetVelocity({1.0f, 1.0f});
    Steps(10);
    // Measured from the pose at release: 1 unit per second for 10 steps is 0.2 units, so a
    // constraint left behind would show.
    EXPECT_GT(std::fabs(b->Position().x - p.x), 0.05f);
}

using RC = RigidbodyConstraints2D;
// Row names, in the order of the values below.
const char* const kFreezeTestRows[] = {"None", "X", "Y", "Rotation", "Position", "XAndRotation", "All"};
// Covers single flags, a combination built with the | operator, and the ready-made FreezePosition
// and FreezeAll. Names are matched to rows by index here too.
INSTANTIATE_TEST_SUITE_P(Physics, FreezeTest,
                         ::testing::Values(FreezeCase{RC::None, true, true, true},
                                           FreezeCase{RC::FreezePositionX, false, true, true},
                                           FreezeCase{RC::FreezePositionY, true, false, true},
                                           FreezeCase{RC::FreezeRotation, true, true, false},
                                           FreezeCase{RC::FreezePosition, false, false, true},
                                           FreezeCase{RC::FreezePositionX | RC::FreezeRotation, false, true, false},
                                           FreezeCase{RC::FreezeAll, false, false, false}),
                         [](const auto& info) { return std::string(kFreezeTestRows[info.index]); });

// 50 steps of 0.02 s make one second. Drag 0.5 divides the speed by 1.01 in each step, leaving
// about 6.08 of 10. The distance fallen from rest grows in proportion to gravity, so a scale of 2
// gives twice the fall.
TEST_F(BodyTest, DragAndGravityScale) {
    SceneObject* sliding = Ball("sliding", {0.0f, 0.0f});
    auto* rb = sliding->GetComponent<RigidBody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetDrag(0.5f);
    rb->SetVelocity({10.0f, 0.0f});
    SceneObject* heavy = Ball("heavy", {5.0f, 0.0f});
    heavy->GetComponent<RigidBody2D>()->SetGravityScale(2.0f);
    SceneObject* plain = Ball("plain", {10.0f, 0.0f});
    Steps(50);
    // Box2D's drag is an implicit factor per step: v / (1 + dt * drag).
    EXPECT_NEAR(rb->Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.02f * 0.5f), 50.0f), 1e-3f);
    EXPECT_EQ(sliding->Position().y, 0.0f);
    EXPECT_NEAR(heavy->Position().y, 2.0f * plain->Position().y, 1e-3f);
    EXPECT_NEAR(plain->GetComponent<RigidBody2D>()->Velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodyTest, MassCentreAndInertia) {
    SceneObject* b = Box("box", {0.0f, 0.0f}, {2.0f, 1.0f});
    auto* rb = b->GetComponent<RigidBody2D>();
    rb->SetMass(3.0f);
    EXPECT_FLOAT_EQ(rb->Mass(), 3.0f);
    // For a solid box the inertia is mass x (width² + height²) / 12, with full side lengths: 3 x 5
    // / 12 = 1.25.
    EXPECT_NEAR(rb->Inertia(), 3.0f * (4.0f + 1.0f) / 12.0f, 1e-4f);
    rb->SetCenterOfMass({0.5f, 0.0f});
    rb->SetInertia(0.25f);
    EXPECT_NEAR(rb->CenterOfMass().x, 0.5f, 1e-6f);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.5f, 1e-6f);
    EXPECT_NEAR(rb->Inertia(), 0.25f, 1e-5f);
    // A collider change keeps the settings.
    b->GetComponent<BoxCollider2D>()->SetSize({4.0f, 1.0f});
    EXPECT_NEAR(rb->Inertia(), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(rb->Mass(), 3.0f);
    // Resetting goes back to values worked out from the collider as it is now, 4 x 1, and not as
    // it was when they were overridden: 3 x 17 / 12 = 4.25.
    rb->ResetCenterOfMass();
    rb->ResetInertia();
    EXPECT_NEAR(rb->CenterOfMass().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->Inertia(), 3.0f * (16.0f + 1.0f) / 12.0f, 1e-3f);
    // Zero is accepted as a call but not kept, since a dynamic body needs a positive mass.
    rb->SetMass(0.0f);
    EXPECT_GT(rb->Mass(), 0.0f);
}

// Follows one collider while bodies come and go above it. It belongs to the body on its own object
// or, failing that, on the closest parent, and is static when there is none.
TEST_F(BodyTest, CollidersAttachToTheNearestBodyAbove) {
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* child = engine.CreateObject("child", parent);
    child->SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* c = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(c->AttachedRigidbody(), nullptr) << "static without a body";
    auto* rb = parent->AddComponent<RigidBody2D>();
    // No step has run since the body was added, so the collider is attached again at once.
    EXPECT_EQ(c->AttachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(child->Position().y, -0.1f) << "the child falls with the parent's body";
    auto* own = child->AddComponent<RigidBody2D>();
    EXPECT_EQ(c->AttachedRigidbody(), own) << "the nearest body wins";
    own->Destroy();
    // Lets the destruction take effect before the collider is expected to fall back to the
    // parent's body.
    Steps(1);
    EXPECT_EQ(c->AttachedRigidbody(), rb);
    child->SetParent(nullptr);
    EXPECT_EQ(c->AttachedRigidbody(), nullptr);
    // A child moved relative to its body takes its shape along.
    child->SetParent(parent);
    child->SetLocalPosition({-3.0f, 0.0f, 0.0f});
    // Brings transform changes into Box2D without a step, so the parent doesn't fall further
    // before the query.
    world->SyncPending();
    EXPECT_TRUE(c->OverlapPoint(parent->Position().xy() + Vec2(-3.0f, 0.0f)));
}

// Inactive objects have no Box2D body, while the component remembers the state needed to build it
// again. A joint needs both of its bodies, so it goes with either one and returns at the next
// step.
TEST_F(BodyTest, DeactivationRemovesAndReactivationRestores) {
    Ground();
    SceneObject* a = Box("a", {0.0f, 3.0f});
    SceneObject* b = Box("b", {0.0f, 5.0f});
    b->AddComponent<HingeJoint2D>()->SetConnectedBody(a->GetComponent<RigidBody2D>());
    Steps(2);
    int bodies = world->Box2DBodyCount(), fixtures = world->Box2DFixtureCount();
    // The ground, a and b.
    EXPECT_EQ(bodies, 3);
    EXPECT_EQ(world->Box2DJointCount(), 1);
    // Set just before switching off, so the check after reactivation shows that the component kept
    // it.
    a->GetComponent<RigidBody2D>()->SetVelocity({2.0f, 0.0f});
    a->SetActive(false);
    EXPECT_EQ(world->Box2DBodyCount(), 2);
    EXPECT_EQ(world->Box2DJointCount(), 0);
    Steps(3);
    a->SetActive(true);
    EXPECT_EQ(world->Box2DBodyCount(), bodies);
    EXPECT_EQ(world->Box2DFixtureCount(), fixtures);
    EXPECT_NEAR(a->GetComponent<RigidBody2D>()->Velocity().x, 2.0f, 0.01f) << "velocity is kept";
    Steps(1);
    EXPECT_EQ(world->Box2DJointCount(), 1);
}

// Builds freeze constraints and hinges that all hang together, then destroys the root objects.
// Bodies, joints, fixtures and touching pairs must each come down to zero, as a leftover would
// point at an owner that is gone.
TEST_F(BodyTest, DestroyingEverythingLeavesNoBox2DObjects) {
    Ground();
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = Box("box" + std::to_string(i), {0.0f, 1.0f + float(i)});
        o->GetComponent<RigidBody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
        if (i > 0) o->AddComponent<HingeJoint2D>()->SetConnectedBody(engine.Find("box0")->GetComponent<RigidBody2D>());
    }
    Steps(10);
    // Taken while the scene is alive, to compare with after the destruction.
    size_t live = ObjectRegistry::LiveCount();
    EXPECT_GT(world->Box2DJointCount(), 0);
    for (SceneObject* r : engine.Roots()) r->Destroy();
    Steps(1);
    EXPECT_EQ(world->Box2DBodyCount(), 0);
    EXPECT_EQ(world->Box2DJointCount(), 0);
    EXPECT_EQ(world->Box2DFixtureCount(), 0);
    EXPECT_EQ(world->TouchingPairCount(), 0);
    EXPECT_LT(ObjectRegistry::LiveCount(), live);
}

// Box2D user data is as wide as a pointer, so a key for finding the owner has to fit in 32 bits to
// work on each target. The test checks the size of the stored values and then that queries lead
// back to the right objects.
TEST_F(BodyTest, BodyUserDataHoldsKeysThatFitA32BitPointerAndResolveToTheOwner) {
    // Freed and reused slots give later objects generations above 1, as in a long session.
    for (int i = 0; i < 3; ++i) Box("scratch", {0.0f, 0.0f})->DestroyImmediate();
    Ground();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = Box("box" + std::to_string(i), {3.0f * float(i), 2.0f});
        if (i == 1) o->GetComponent<RigidBody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
        if (i == 2) o->AddComponent<HingeJoint2D>()->SetConnectedBody(boxes[0]->GetComponent<RigidBody2D>());
        boxes.push_back(o);
    }
    Steps(1);
    std::vector<uintptr_t> data = world->Box2DUserData();
    // One value for each joint and fixture, so none is left out of the checks below.
    ASSERT_EQ(data.size(), size_t(world->Box2DJointCount() + world->Box2DFixtureCount()));
    EXPECT_EQ(world->Box2DJointCount(), 2) << "a hinge and a freeze constraint";
    for (uintptr_t v : data) {
        EXPECT_NE(v, 0u);
        EXPECT_LE(uint64_t(v), uint64_t(UINT32_MAX)) << "would be cut on a 32-bit target";
    }
    for (SceneObject* o : boxes) {
        // The boxes are 3 units apart, so the centre of one lies in no other, and the hit has to
        // resolve to this very object.
        Collider2D* hit = Physics2D::OverlapPoint(o->Position().xy());
        ASSERT_NE(hit, nullptr) << o->Name();
        EXPECT_EQ(&hit->GetObject(), o);
    }
}

// A static body ignores gravity, a kinematic one moves by its velocity alone (1 x 10 x 0.02 =
// 0.2), and a dynamic one falls again. The same component goes through the three types.
TEST_F(BodyTest, BodyTypeChangesTakeEffect) {
    SceneObject* b = Box("box", {0.0f, 5.0f});
    auto* rb = b->GetComponent<RigidBody2D>();
    rb->SetBodyType(BodyType2D::Static);
    Steps(10);
    EXPECT_EQ(b->Position().y, 5.0f);
    rb->SetBodyType(BodyType2D::Kinematic);
    rb->SetVelocity({1.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(b->Position().x, 0.2f, 1e-3f);
    EXPECT_EQ(b->Position().y, 5.0f);
    rb->SetBodyType(BodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(b->Position().y, 5.0f);
}

TEST_F(BodyTest, DebugDrawReachesTheSinkOnlyWhenSwitchedOn) {
    // Counts shapes by kind and ignores where they are, so the test doesn't depend on coordinates
    // or colours.
    struct Sink : PhysicsDebugSink {
        int polygons = 0, circles = 0, segments = 0;
        void DrawPolygon(const Vec2*, int, Color) override { ++polygons; }
        void DrawCircle(Vec2, float, Color) override { ++circles; }
        void DrawSegment(Vec2, Vec2, Color) override { ++segments; }
    } sink;
    Ground();
    Ball("ball", {0.0f, 2.0f})->AddComponent<HingeJoint2D>();
    Steps(1);
    // The switch is off by default, and then even a direct call draws nothing.
    world->DrawDebug(sink);
    EXPECT_EQ(sink.polygons + sink.circles + sink.segments, 0);
    world->SetDebugDrawEnabled(true);
    world->DrawDebug(sink);
    EXPECT_EQ(sink.polygons, 1);
    EXPECT_EQ(sink.circles, 1);
    EXPECT_EQ(sink.segments, 1 + 3);
}

// Doesn't use the fixture, because the engine here must have no physics world. Adding, switching
// off and on, and running frames each give the body a chance to warn, yet one line is expected for
// the object.
TEST(BodyWithoutWorld, StaysInertWithOneWarning) {
    // Declared before the engine, so it is already listening when the component is added.
    LogCapture capture;
    Engine engine;
    SceneObject* o = engine.CreateObject("lonely");
    auto* rb = o->AddComponent<RigidBody2D>();
    o->AddComponent<CircleCollider2D>();
    o->SetActive(false);
    o->SetActive(true);
    engine.RunFrames(3, 0.02);
    EXPECT_FALSE(rb->IsSimulated());
    int warnings = 0;
    for (const auto& l : capture.Lines())
        warnings += l.text.find("RigidBody2D on 'lonely'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace nudge::test
