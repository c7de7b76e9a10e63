// Joint drivers: the reversing motor, limit and break-force setters wired from callback lists.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "game/joints/hinge_joint_limits.h"
#include "game/joints/joint_break_force.h"
#include "game/joints/joint_motor.h"
#include "game/joints/slider_joint_translation.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;

namespace {

// Checks the small components that drive a physics joint on the scene's engine: one reverses a
// hinge motor as time passes, the others pass single values on to a joint when their setters are
// called. The motor test needs frames to run, while a setter is checked right after its call. In
// the setter tests the joint is a field filled in by hand, and a component without one must do
// nothing.
struct JointDriversTest : ::testing::Test, PhysicsScene {};

TEST_F(JointDriversTest, MotorReversesEveryPeriod) {
    engine.BeginLifecycleBatch();
    SceneObject* wheel = Body("Wheel", {0, 0});
    auto* hinge = wheel->AddComponent<nudge::HingeJoint2D>();
    hinge->SetUseMotor(true);
    hinge->SetMotor({0.0f, 500.0f});
    auto* motor = wheel->AddComponent<JointMotor>();
    motor->motorSpeed = 100.0f;
    motor->duration = 1.0f;
    engine.EndLifecycleBatch();
    // Frames of 0.1 s: the speed seen in the middle of each second.
    const float expected[] = {-100.0f, 100.0f, -100.0f, 100.0f};
    Frames(0);
    for (int second = 0; second < 4; ++second) {
        SCOPED_TRACE("second " + std::to_string(second));
        // The first run is 0.5 s and each later one 1 s, so the samples fall at 0.5, 1.5, 2.5 and
        // 3.5 s. They stay half a second away from each reversal, where rounding of the frame time
        // could decide the sign.
        engine.RunFrames(second == 0 ? 5 : 10, 0.1);
        // The first second already runs at the negated speed, so a motorSpeed of 100 starts with
        // -100.
        EXPECT_FLOAT_EQ(hinge->Motor().motorSpeed, expected[second]);
        EXPECT_FLOAT_EQ(hinge->Motor().maxMotorTorque, 500.0f);
    }
    // The product is positive only when the wheel's actual speed and the motor's speed have the
    // same sign.
    EXPECT_GT(hinge->JointSpeed() * hinge->Motor().motorSpeed, 0.0f) << "the wheel turns the motor's way";
}

TEST_F(JointDriversTest, LimitSettersKeepTheOtherEndAndNeedAJoint) {
    engine.BeginLifecycleBatch();
    SceneObject* door = Body("Door", {0, 0});
    auto* hinge = door->AddComponent<nudge::HingeJoint2D>();
    auto* slider = door->AddComponent<nudge::SliderJoint2D>();
    auto* hl = door->AddComponent<HingeJointLimits>();
    auto* sl = door->AddComponent<SliderJointTranslation>();
    auto* none = door->AddComponent<HingeJointLimits>();
    hl->joint = hinge;
    hl->canUseLimits = true;
    // Values other than zero, here and for the slider below, so that the reset before the first
    // frame can be seen.
    hl->jointAngleLimits = {5.0f, 6.0f};
    sl->joint = slider;
    sl->canUseLimits = true;
    sl->jointLimits = {1.0f, 2.0f};
    engine.EndLifecycleBatch();
    Frames(1); // before the first frame both stored limits go back to (0, 0)

    hl->SetMaxLimit(30.0f);
    // The minimum is 0 and not 5: the setter writes both ends from the stored pair, which the
    // reset has cleared.
    EXPECT_FLOAT_EQ(hinge->Limits().min, 0.0f);
    EXPECT_FLOAT_EQ(hinge->Limits().max, 30.0f);
    EXPECT_TRUE(hinge->UseLimits());
    hl->SetMinLimit(-10.0f);
    EXPECT_FLOAT_EQ(hinge->Limits().min, -10.0f);
    EXPECT_FLOAT_EQ(hinge->Limits().max, 30.0f);

    sl->SetLowerTranslation(-0.5f);
    EXPECT_FLOAT_EQ(slider->Limits().min, -0.5f);
    EXPECT_FLOAT_EQ(slider->Limits().max, 0.0f);
    EXPECT_TRUE(slider->UseLimits());
    // The flag is read again on each setter call. With it off the new limit still reaches the
    // joint, but the joint is told not to use its limits.
    sl->canUseLimits = false;
    sl->SetUpperTranslation(1.5f);
    EXPECT_FLOAT_EQ(slider->Limits().max, 1.5f);
    EXPECT_FALSE(slider->UseLimits());

    none->SetMaxLimit(45.0f); // no joint: nothing changes, nothing stored
    EXPECT_FLOAT_EQ(none->jointAngleLimits.max, 0.0f);
    // The hinge on the same object keeps its 30, so the component does not go looking for a joint
    // when its field is empty.
    EXPECT_FLOAT_EQ(hinge->Limits().max, 30.0f);
}

TEST_F(JointDriversTest, BreakForceTakesWholeNumbers) {
    SceneObject* o = Body("Link", {0, 0});
    auto* hinge = o->AddComponent<nudge::HingeJoint2D>();
    auto* bf = o->AddComponent<JointBreakForce>();
    bf->SetBreakForce(250); // no joint yet: nothing
    // Infinity is the untouched default of the joint, which shows that the first call did not
    // reach it.
    EXPECT_TRUE(std::isinf(hinge->BreakForce()));
    bf->joint = hinge;
    // The same value is sent again because the earlier call was dropped and not kept for a joint
    // set later.
    bf->SetBreakForce(250);
    EXPECT_FLOAT_EQ(hinge->BreakForce(), 250.0f);
}

} // namespace
