// Rigid-body drivers on a real physics world: constraint switches, the rotation tween, the endless
// shake, following a target with and without physics, the pull toward a target, layer switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "game/drivers/apply_force_towards.h"
#include "game/drivers/ignore_other_cols.h"
#include "game/drivers/move_to.h"
#include "game/drivers/rigidbody_constraint.h"
#include "game/drivers/rigidbody_rotation.h"
#include "game/drivers/rigidbody_shaker.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::RigidbodyConstraints2D;
using nudge::SceneObject;

namespace {

struct BodyDriversTest : ::testing::Test, PhysicsScene {
    // Adds a component inside a lifecycle batch, so its start-up callbacks have run by the time it
    // is returned. Tests that must set fields before start-up open a batch of their own instead.
    template <typename T>
    T* On(SceneObject* o) {
        engine.BeginLifecycleBatch();
        T* t = o->AddComponent<T>();
        engine.EndLifecycleBatch();
        return t;
    }
};

// The operations run one after another on the same body, so a set left over from the previous step
// would show up as extra bits. After FreezeAll, for example, FreezeX must leave only the X
// position frozen.
TEST_F(BodyDriversTest, ConstraintOperationsReplaceTheWholeSet) {
    SceneObject* o = Body("Box", {0, 0});
    auto* c = On<RigidbodyConstraint>(o);
    auto* rb = o->GetComponent<nudge::RigidBody2D>();
    Frames(1);
    // The test never assigns rb; the component has to find the body on its own object.
    EXPECT_EQ(c->rb.Get(), rb);
    struct Case {
        void (RigidbodyConstraint::*op)();
        RigidbodyConstraints2D expect;
    };
    const Case cases[] = {{&RigidbodyConstraint::FreezeAll, RigidbodyConstraints2D::FreezeAll},
                          {&RigidbodyConstraint::FreezeX, RigidbodyConstraints2D::FreezePositionX},
                          {&RigidbodyConstraint::FreezeY, RigidbodyConstraints2D::FreezePositionY},
                          {&RigidbodyConstraint::FreezeZ, RigidbodyConstraints2D::FreezeRotation},
                          {&RigidbodyConstraint::FreeAll, RigidbodyConstraints2D::None}};
    for (const Case& k : cases) {
        (c->*k.op)();
        EXPECT_EQ(int(rb->Constraints()), int(k.expect));
    }
}

// A quarter turn planned for 1 s, sampled near the middle and after the end. The middle bounds are
// wide because they only require the turn to be under way, not a particular easing.
TEST_F(BodyDriversTest, RotationTurnsOnceToTheTarget) {
    SceneObject* o = Body("Lid", {0, 0}, 0.5f, nudge::BodyType2D::Kinematic);
    auto* r = o->AddComponent<RigidbodyRotation>();
    r->targetZ = 90.0f;
    r->duration = 1.0f;
    Frames(25); // 0.5 s: on its way
    float half = o->GetComponent<nudge::RigidBody2D>()->Rotation();
    EXPECT_GT(half, 10.0f);
    EXPECT_LT(half, 80.0f);
    // 40 more frames of 0.02 s bring the total to 1.3 s, so the body must also have stopped at 90
    // and not turned on past it.
    Frames(40);
    EXPECT_NEAR(o->GetComponent<nudge::RigidBody2D>()->Rotation(), 90.0f, 0.5f);
}

// The body starts at x = 1 and should swing to about 1.05 and back without going left of its
// start. The tolerance of 0.01 below 1 allows for physics rounding.
TEST_F(BodyDriversTest, ShakerSwingsRightAndBackForever) {
    SceneObject* o = Body("Jelly", {1, 0}, 0.5f, nudge::BodyType2D::Kinematic);
    o->AddComponent<RigidbodyShaker>();
    // Start values beyond any expected position, so the first sample replaces both.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 200; ++i) { // 4 s
        Frames(1);
        float x = o->GetComponent<nudge::RigidBody2D>()->Position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(lo, 0.99f);
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 1.03f);
    EXPECT_LT(hi, 1.051f);
}

// Runs the same follow once by moving the transform and once through the body; both must close the
// same fraction of the gap per step.
TEST_F(BodyDriversTest, MoveToFollowsWithTheStepFactor) {
    for (bool physics : {false, true}) {
        SCOPED_TRACE(physics ? "physics" : "transform");
        SceneObject* target = engine.CreateObject("Target");
        target->SetPosition({2.0f, 0.0f, 0.0f});
        SceneObject* o = Body("Follower", {0, 0}, 0.2f, nudge::BodyType2D::Kinematic);
        engine.BeginLifecycleBatch();
        auto* m = o->AddComponent<game::MoveTo>();
        m->target = target;
        m->speed = 10.0f; // x 0.02 s = a fifth of the way per step
        m->usePhysics = physics;
        engine.EndLifecycleBatch();
        // The first step goes from 0 to 0.4, the second from 0.4 to 0.4 + 0.2 x 1.6 = 0.72. The
        // bounds accept one or two steps taken, but a third would reach 0.976 and fail.
        Frames(1);
        Frames(1);
        float x = o->Position().x;
        EXPECT_GT(x, 0.3f);
        EXPECT_LT(x, 0.9f);
        // The remaining gap shrinks by a factor of 0.8 per step, so after 100 steps it is far
        // below the tolerance.
        Frames(100);
        EXPECT_NEAR(o->Position().x, 2.0f, 0.01f);
        if (physics) {
            EXPECT_NEAR(m->targetPos.x, 2.0f, 0.01f);
        }
        // Both objects are removed so that the second pass starts from a scene without the first
        // follower and target.
        o->DestroyImmediate();
        target->DestroyImmediate();
    }
}

// The distances 1 and 3 should give speeds of 0.5 and 1.5, which tells a pull proportional to
// distance from a constant one.
TEST_F(BodyDriversTest, ForceTowardsGrowsWithDistance) {
    for (float distance : {1.0f, 3.0f}) {
        SCOPED_TRACE(distance);
        SceneObject* target = engine.CreateObject("Magnet");
        target->SetPosition({distance, 0.0f, 0.0f});
        SceneObject* o = Body("Nail", {0, 0}, 0.1f);
        // Target and force must be set before the component starts, hence the batch.
        engine.BeginLifecycleBatch();
        auto* f = o->AddComponent<ApplyForceTowards>();
        f->target = target;
        f->force = 0.5f;
        engine.EndLifecycleBatch();
        Frames(1);
        // One impulse of 0.5 x distance on a body of mass 1.
        EXPECT_NEAR(o->GetComponent<nudge::RigidBody2D>()->Velocity().x, 0.5f * distance, 0.02f);
        o->DestroyImmediate();
        target->DestroyImmediate();
    }
}

TEST_F(BodyDriversTest, IgnoreOtherColsSwitchesPairsOffForTheWorld) {
    SceneObject* o = engine.CreateObject("Ghost");
    o->SetLayer(9);
    auto* i = o->AddComponent<IgnoreOtherCols>();
    // The mask is joined from two single-layer masks by their bits. It includes layer 9, the
    // object's own, to cover a layer that ignores itself.
    i->layersToIgnore = nudge::LayerMask(nudge::LayerMask::Of(7).bits | nudge::LayerMask::Of(9).bits);
    Frames(1);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 7));
    EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 9));
    // Layer 0 is not in the mask, so its pair with layer 9 must stay on.
    EXPECT_FALSE(world->GetIgnoreLayerCollision(9, 0));
    o->DestroyImmediate();
    Frames(1);
    // Asked with the layers swapped: the setting belongs to the world, holds for the pair in
    // either order, and outlasts the component that made it.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(7, 9)) << "nothing switches it back on";
}

} // namespace
