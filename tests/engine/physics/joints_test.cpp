// Joints: a hinge chain that holds, hinge limits and motor, springs settling at their distance,
// sliders, distance joints, breaking at the break force with one notification, enable/disable.

#include "tests/engine/physics/physics_fixture.h"

#include <cmath>

#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"

namespace nudge::test {
namespace {

// Joints are tested by what they do to bodies: each test sets up one small mechanism, steps it and
// compares positions, angles, speeds or the joint count with worked-out values. A joint without a
// connected body holds to the world, and its connected anchor is then a world point. Settings are
// mostly made before the first step, and spring and distance tests let one step pass before giving
// a push. Suites with a row-name array look names up by index, so the array and the values must
// keep the same order and length.
class JointsTest : public PhysicsTest {
protected:
    // World distance between the two anchors of a joint.
    static float AnchorGap(const Joint2D& j) {
        // Anchors are stored in the object's local space and must be transformed before they can
        // be compared.
        Vec2 own = j.GetObject().TransformPoint(Vec3(j.Anchor())).xy();
        RigidBody2D* other = j.ConnectedBody().Get();
        // The connected anchor is local to the other body, or already in world space when there is
        // none.
        Vec2 con = other ? other->GetObject().TransformPoint(Vec3(j.ConnectedAnchor())).xy() : j.ConnectedAnchor();
        return Vec2::Distance(own, con);
    }
};

TEST_F(JointsTest, HingeChainHolds) {
    std::vector<HingeJoint2D*> hinges;
    // Null for the first link, which therefore hangs from the world; each later link is joined to
    // the one before it.
    RigidBody2D* prev = nullptr;
    for (int i = 0; i < 10; ++i) {
        // Links 0.5 long with centres 0.5 apart lie end to end: link 0 spans x 0 to 0.5, and link
        // 9 has its centre at 4.75.
        SceneObject* link = Box("link" + std::to_string(i), {0.25f + 0.5f * float(i), 5.0f}, {0.5f, 0.1f});
        link->GetComponent<RigidBody2D>()->SetMass(0.2f);
        // Drag takes the energy out of the swing, so the chain is close to rest when its position
        // is checked.
        link->GetComponent<RigidBody2D>()->SetDrag(3.0f);
        auto* h = link->AddComponent<HingeJoint2D>();
        // The left end of a link, which is the right end of the previous one: link 3 has its
        // centre at 1.75 and its hinge at 1.5.
        h->SetAnchor({-0.25f, 0.0f});
        h->SetConnectedBody(prev);
        hinges.push_back(h);
        prev = link->GetComponent<RigidBody2D>();
    }
    Steps(600);
    EXPECT_EQ(world->Box2DJointCount(), 10);
    for (HingeJoint2D* h : hinges) EXPECT_LT(AnchorGap(*h), 0.02f) << h->GetObject().Name();
    Vec3 last = engine.Find("link9")->Position();
    EXPECT_NEAR(last.x, 0.0f, 0.3f) << "the chain hangs below its world anchor";
    // Link 9 starts 4.75 along the chain from the anchor at (0, 5), so once the chain hangs
    // straight it is that far below it.
    EXPECT_NEAR(last.y, 5.0f - 4.75f, 0.3f);
}

struct LimitCase {
    float min, max;
    float expected; // where the swinging arm ends (degrees)
};

class HingeLimitTest : public JointsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimitTest, ArmStopsAtTheLimitsOrHangsFreely) {
    // A horizontal arm hinged to the world at its left end swings down under gravity.
    SceneObject* arm = Box("arm", {1.0f, 0.0f}, {2.0f, 0.1f});
    auto* h = arm->AddComponent<HingeJoint2D>();
    // Half the arm's length to the left of its centre, which puts the hinge at the world origin.
    h->SetAnchor({-1.0f, 0.0f});
    h->SetUseLimits(true);
    h->SetLimits({GetParam().min, GetParam().max});
    arm->GetComponent<RigidBody2D>()->SetAngularDrag(5.0f);
    Steps(50); // an arm built outside its limits is pushed inside first
    // The extremes are tracked over every step, so a brief swing past a limit is caught even if
    // the arm ends in the right place.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        lo = std::min(lo, h->JointAngle());
        hi = std::max(hi, h->JointAngle());
    }
    EXPECT_GE(lo, GetParam().min - 2.5f);
    EXPECT_LE(hi, GetParam().max + 2.5f);
    EXPECT_NEAR(h->JointAngle(), GetParam().expected, 3.0f);
    EXPECT_NEAR(arm->Rotation(), GetParam().expected, 3.0f) << "the body drives its object's rotation";
}

// Row names, in the order of the values below.
const char* const kHingeLimitTestRows[] = {"Within30", "From45To0", "From10To60", "Free"};
// Gravity pulls the arm from 0 towards -90, so it comes to rest on the lower limit. With 10 to 60
// it starts outside the range and is pushed up to 10; with the full circle no limit stops it and
// it hangs at -90.
INSTANTIATE_TEST_SUITE_P(Physics, HingeLimitTest,
                         ::testing::Values(LimitCase{-30.0f, 30.0f, -30.0f}, LimitCase{-45.0f, 0.0f, -45.0f},
                                           LimitCase{10.0f, 60.0f, 10.0f}, LimitCase{-180.0f, 180.0f, -90.0f}),
                         [](const auto& info) { return std::string(kHingeLimitTestRows[info.index]); });

struct MotorCase {
    float speed, torque;
    float expected; // degrees per second after a second
};

class HingeMotorTest : public JointsTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(HingeMotorTest, MotorDrivesTheWheel) {
    SceneObject* wheel = Ball("wheel", {0.0f, 3.0f}, 0.5f);
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->SetUseMotor(true);
    h->SetMotor({GetParam().speed, GetParam().torque});
    // Fifty steps make up the second after which the expected speed is given.
    Steps(50);
    EXPECT_NEAR(h->JointSpeed(), GetParam().expected, 2.0f);
    // The other side of the hinge is the world, so joint speed and the wheel's own angular
    // velocity must agree.
    EXPECT_NEAR(wheel->GetComponent<RigidBody2D>()->AngularVelocity(), GetParam().expected, 2.0f);
    // Reversing the motor keeps the joint (and its reference) and turns the other way.
    h->SetMotor({-GetParam().speed, GetParam().torque});
    Steps(50);
    EXPECT_NEAR(h->JointSpeed(), -GetParam().expected, 2.0f);
}

// Row names, in the order of the values below.
const char* const kHingeMotorTestRows[] = {"Forward", "Backward", "NoTorque"};
// NoTorque asks for 90 degrees per second but gives the motor no torque to reach it, so the wheel
// stays still in both directions.
INSTANTIATE_TEST_SUITE_P(Physics, HingeMotorTest,
                         ::testing::Values(MotorCase{90.0f, 1000.0f, 90.0f}, MotorCase{-360.0f, 1000.0f, -360.0f},
                                           MotorCase{90.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(kHingeMotorTestRows[info.index]); });

struct SpringCase {
    // With autoDistance set, distance is not used and the start position gives the expected
    // length.
    float start, distance;
    bool autoDistance;
    float frequency, damping;
};

class SpringTest : public JointsTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringTest, SettlesAtItsDistance) {
    // Gravity would stretch the spring and move its resting point away from the set distance.
    world->SetGravity({0.0f, 0.0f});
    SceneObject* bob = Ball("bob", {GetParam().start, 0.0f}, 0.2f);
    auto* s = bob->AddComponent<SpringJoint2D>();
    // The world end is fixed at the origin, so the bob's distance from the origin is the length of
    // the spring.
    s->SetConnectedAnchor({0.0f, 0.0f});
    s->SetAutoConfigureConnectedAnchor(false);
    s->SetAutoConfigureDistance(GetParam().autoDistance);
    if (!GetParam().autoDistance) s->SetDistance(GetParam().distance);
    s->SetFrequency(GetParam().frequency);
    s->SetDampingRatio(GetParam().damping);
    // Lets the joint come into being while the bob is still at its start; in the AutoDistance row
    // that is the length of 1.5 it must keep.
    Steps(1);
    bob->GetComponent<RigidBody2D>()->SetVelocity({0.0f, 0.5f}); // a nudge sideways
    Steps(400);
    float expected = GetParam().autoDistance ? GetParam().start : GetParam().distance;
    EXPECT_NEAR(bob->Position().xy().Length(), expected, 0.03f);
    // Also checks the value the joint reports, which in the automatic case was never set by hand.
    EXPECT_NEAR(s->Distance(), expected, 1e-4f);
}

// Row names, in the order of the values below.
const char* const kSpringTestRows[] = {"Pulled", "Pushed", "AutoDistance", "Rigid"};
// Pulled starts too long and Pushed too short. Rigid has frequency 0 and is still expected to come
// from 3 to its distance of 2.
INSTANTIATE_TEST_SUITE_P(Physics, SpringTest,
                         ::testing::Values(SpringCase{3.0f, 2.0f, false, 2.0f, 0.7f},
                                           SpringCase{1.0f, 2.5f, false, 4.0f, 1.0f},
                                           SpringCase{1.5f, 0.0f, true, 3.0f, 0.5f},
                                           SpringCase{3.0f, 2.0f, false, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(kSpringTestRows[info.index]); });

TEST_F(JointsTest, SpringWithoutDampingKeepsSwingingAroundItsDistance) {
    world->SetGravity({0.0f, 0.0f});
    SceneObject* bob = Ball("bob", {3.0f, 0.0f}, 0.2f);
    auto* s = bob->AddComponent<SpringJoint2D>();
    s->SetAutoConfigureConnectedAnchor(false);
    s->SetConnectedAnchor({0.0f, 0.0f});
    s->SetAutoConfigureDistance(false);
    s->SetDistance(2.0f);
    // One swing a second, so the 200 steps below cover about four full swings.
    s->SetFrequency(1.0f);
    float lo = 1e9f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        float d = bob->Position().xy().Length();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // Swings through the rest length to about as far on the other side (the solver loses a little).
    EXPECT_LT(lo, 1.3f);
    // Released 1 beyond the rest length of 2, the bob swings between about 1 and 3. A larger value
    // would mean the spring gains energy.
    EXPECT_NEAR(hi, 3.0f, 0.05f);
}

TEST_F(JointsTest, SliderMovesAlongItsAxisWithinLimits) {
    world->SetGravity({0.0f, 0.0f});
    SceneObject* b = Box("slider", {0.0f, 0.0f}, {0.5f, 0.5f});
    auto* s = b->AddComponent<SliderJoint2D>();
    // Turns the sliding axis upright: translation shows up in y, while x and the rotation must
    // stay at 0.
    s->SetAngle(90.0f);
    s->SetUseLimits(true);
    s->SetLimits({-0.5f, 1.0f});
    s->SetUseMotor(true);
    s->SetMotor({2.0f, 100.0f});
    // Two seconds at speed 2 would carry the box 4 units, so it is the limit that stops it at 1.
    Steps(100);
    EXPECT_NEAR(b->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(b->Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(s->JointTranslation(), 1.0f, 0.02f);
    EXPECT_NEAR(b->Rotation(), 0.0f, 0.1f);
    s->SetMotor({-2.0f, 100.0f});
    // The way back to -0.5 is 1.5 units, which takes 0.75 s of these two seconds.
    Steps(100);
    EXPECT_NEAR(b->Position().y, -0.5f, 0.02f);
}

TEST_F(JointsTest, DistanceJointRodAndRope) {
    world->SetGravity({0.0f, 0.0f});
    SceneObject* rod = Ball("rod", {2.0f, 0.0f}, 0.2f);
    // Left on its defaults, this joint is expected to keep the ball at its starting distance of 2
    // from the origin.
    rod->AddComponent<DistanceJoint2D>();
    SceneObject* rope = Ball("rope", {2.0f, 5.0f}, 0.2f);
    auto* r = rope->AddComponent<DistanceJoint2D>();
    r->SetConnectedAnchor({0.0f, 5.0f});
    r->SetAutoConfigureConnectedAnchor(false);
    // Only the greatest distance is enforced, so the ball may come closer to its anchor.
    r->SetMaxDistanceOnly(true);
    Steps(1);
    rod->GetComponent<RigidBody2D>()->SetVelocity({-1.0f, 0.0f});
    // Both balls get the same push inwards. The rod resists it, while the rope lets its ball drift
    // 1 unit in a second, from 2 to 1.
    rope->GetComponent<RigidBody2D>()->SetVelocity({-1.0f, 0.0f});
    Steps(50);
    EXPECT_NEAR(rod->Position().xy().Length(), 2.0f, 0.02f) << "a rod keeps its length";
    EXPECT_NEAR(Vec2::Distance(rope->Position().xy(), {0.0f, 5.0f}), 1.0f, 0.05f) << "a rope goes slack";
    // Outwards at 5 the ball would travel 5 units in this second; the rope has to stop it at 2.
    rope->GetComponent<RigidBody2D>()->SetVelocity({5.0f, 0.0f});
    Steps(50);
    EXPECT_LE(Vec2::Distance(rope->Position().xy(), {0.0f, 5.0f}), 2.02f) << "but never stretches";
}

struct BreakCase {
    float breakForce, breakTorque;
    bool breaks;
};

class JointBreakTest : public JointsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, BreaksAboveItsLimitWithOneNotification) {
    // A 2 kg box hangs from the world: the hinge carries m·g = 19.62 N and no torque.
    SceneObject* box = Box("box", {0.0f, 2.0f}, {0.5f, 0.5f});
    box->GetComponent<RigidBody2D>()->SetMass(2.0f);
    box->AddComponent<EventLog>()->log = &log;
    // A handle, because breaking destroys the component and the test still asks afterwards whether
    // it exists.
    Handle<HingeJoint2D> h = box->AddComponent<HingeJoint2D>();
    // Straight above the centre of the box, so the weight hangs below the pivot and does not turn
    // it.
    h->SetAnchor({0.0f, 0.25f});
    // The load settles before the break limits are set, so the swing-in at the start cannot break
    // the joint.
    Steps(30);
    EXPECT_NEAR(h->ReactionForce().Length(), 19.62f, 0.2f);
    h->SetBreakForce(GetParam().breakForce);
    h->SetBreakTorque(GetParam().breakTorque);
    Steps(60);
    // Sixty steps follow the new limits, so a break reported on every step would be counted here.
    EXPECT_EQ(Count(log, "box joint-break HingeJoint2D"), GetParam().breaks ? 1 : 0);
    EXPECT_EQ(h.IsNone(), GetParam().breaks) << "a broken joint's component is destroyed";
    EXPECT_EQ(world->Box2DJointCount(), GetParam().breaks ? 0 : 1);
    if (GetParam().breaks) {
        EXPECT_LT(box->Position().y, 0.0f) << "the box falls";
    } else {
        EXPECT_NEAR(box->Position().y, 2.0f, 0.02f);
    }
}

// Row names, in the order of the values below.
const char* const kJointBreakTestRows[] = {"ForceOverLimit", "ForceUnderLimit", "Unbreakable", "TorqueLimitNoTorque"};
// The limits sit close around the 19.62 load: 19 breaks and 20.5 holds. The last row has a low
// torque limit, which the hanging box does not load.
INSTANTIATE_TEST_SUITE_P(Physics, JointBreakTest,
                         ::testing::Values(BreakCase{19.0f, INFINITY, true}, BreakCase{20.5f, INFINITY, false},
                                           BreakCase{INFINITY, INFINITY, false}, BreakCase{100.0f, 0.5f, false}),
                         [](const auto& info) { return std::string(kJointBreakTestRows[info.index]); });

TEST_F(JointsTest, TorqueOverTheBreakTorqueBreaks) {
    SceneObject* wheel = Ball("wheel", {0.0f, 3.0f}, 0.5f);
    wheel->AddComponent<EventLog>()->log = &log;
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->SetUseLimits(true);
    // Equal limits lock the wheel, so a torque on it has to be carried by the joint instead of
    // turning the wheel.
    h->SetLimits({0.0f, 0.0f});
    h->SetBreakTorque(5.0f);
    Steps(5);
    // Shows that the lock alone does not reach the limit, so the later break comes from the added
    // torque.
    EXPECT_EQ(Count(log, "wheel joint-break HingeJoint2D"), 0);
    // Ten times the break torque. The hinge pointer is not used after this, as a broken joint's
    // component is destroyed.
    wheel->GetComponent<RigidBody2D>()->AddTorque(50.0f);
    Steps(5);
    EXPECT_EQ(Count(log, "wheel joint-break HingeJoint2D"), 1);
}

TEST_F(JointsTest, DisabledJointStaysOnItsObjectAndComesBack) {
    SceneObject* box = Box("box", {0.0f, 2.0f}, {0.5f, 0.5f});
    auto* h = box->AddComponent<HingeJoint2D>();
    Steps(5);
    EXPECT_TRUE(h->IsInWorld());
    h->SetEnabled(false);
    // No step in between: disabling takes the joint out of the world at once.
    EXPECT_FALSE(h->IsInWorld());
    EXPECT_EQ(world->Box2DJointCount(), 0);
    Steps(20);
    EXPECT_LT(box->Position().y, 1.9f);
    // The same component is still on the object, unlike after a break.
    EXPECT_EQ(box->GetComponent<HingeJoint2D>(), h);
    h->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(h->IsInWorld());
    float y = box->Position().y;
    // The box has been falling for 20 steps; clearing its speed leaves only the hold of the joint
    // to be tested.
    box->GetComponent<RigidBody2D>()->SetVelocity({});
    Steps(20);
    EXPECT_NEAR(box->Position().y, y, 0.05f) << "held again where it was re-enabled";
}

TEST_F(JointsTest, JointFollowsItsConnectedBodyOutOfAndBackIntoTheWorld) {
    SceneObject* a = Box("a", {0.0f, 3.0f}, {0.5f, 0.5f}, BodyType2D::Static);
    SceneObject* b = Box("b", {0.0f, 2.0f}, {0.5f, 0.5f});
    auto* h = b->AddComponent<HingeJoint2D>();
    h->SetConnectedBody(a->GetComponent<RigidBody2D>());
    // The top edge of the lower box, which puts the hinge at (0, 2.5), halfway between the two
    // centres.
    h->SetAnchor({0.0f, 0.5f});
    Steps(2);
    EXPECT_TRUE(h->IsInWorld());
    a->SetActive(false);
    // Deactivating the connected body removes the joint at once, even though the joint's own
    // object stays active.
    EXPECT_FALSE(h->IsInWorld());
    Steps(1);
    a->SetActive(true);
    // Coming back is checked only after a step, unlike leaving.
    Steps(1);
    EXPECT_TRUE(h->IsInWorld());
    EXPECT_EQ(world->Box2DJointCount(), 1);
    a->Destroy();
    // Destroy is deferred and the body still takes part in one step, so a second step is needed to
    // see the joint without it.
    Steps(2);
    EXPECT_TRUE(h->IsInWorld()) << "with its connected body gone the joint holds to the world";
}

TEST_F(JointsTest, JointAddsABodyToItsObject) {
    SceneObject* o = engine.CreateObject("plain");
    // Only the joint is added here, so the body found below must have come with it.
    o->AddComponent<SpringJoint2D>();
    EXPECT_NE(o->GetComponent<RigidBody2D>(), nullptr);
}

} // namespace
} // namespace nudge::test
