// Sticky surfaces on a real physics world: which touches stick, where the body is pinned, one
// body or many, breaks, resets, trigger mode, the message to the caught body and its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/hinge_joint_2d.h"
#include "game/audio/sounds_controller.h"
#include "game/joints/joint_types.h"
#include "game/joints/object_message.h"
#include "game/joints/sticky_item.h"
#include "game/joints/sticky_surface.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Runs a StickySurface in a stepped physics world and reads back what it did. A test places a
// surface at the origin, throws bodies at it along the x axis, steps frames so that contacts
// happen, then checks the surface's joints, its attached flag and the bodies themselves. Settings
// are made between creation and the first Frames call, before a touch can happen. Sounds are
// copied into the fixture through a recorder that captures it, so TearDown must clear the recorder
// before the fixture goes.
struct StickySurfaceTest : ::testing::Test, PhysicsScene {
    std::vector<std::string> sounds;
    void SetUp() override {
        RegisterJointTypes();
        SoundsController::SetRecorder([this](std::string_view c) { sounds.emplace_back(c); });
    }
    void TearDown() override { SoundsController::SetRecorder(nullptr); }

    /// A kinematic surface circle of radius 0.5 at the origin.
    StickySurface* Surface(bool trigger = false) {
        // The batch keeps creation and setup together: body type, collider and trigger flag are
        // all in place before it closes.
        engine.BeginLifecycleBatch();
        SceneObject* o = engine.CreateObject("Surface");
        o->AddComponent<nudge::RigidBody2D>()->SetBodyType(nudge::BodyType2D::Kinematic);
        Circle(*o, 0.5f, trigger);
        auto* s = o->AddComponent<StickySurface>();
        // The collider and the component get the same flag, so the kind of contact the collider
        // reports is the kind the surface listens for.
        s->shouldUseTrigger = trigger;
        engine.EndLifecycleBatch();
        return s;
    }
    /// A body at x that flies toward the surface.
    SceneObject* Thrown(const std::string& name, float x, float speed = 4.0f) {
        // The sign of x picks the direction, so bodies from either side head for the origin. From
        // x = 2 the gap is 2 - (0.5 + 0.3) = 1.2, about 0.3 s of flight at speed 4.
        SceneObject* b = Body(name, {x, 0.0f}, 0.3f);
        b->GetComponent<nudge::RigidBody2D>()->SetVelocity({x > 0 ? -speed : speed, 0.0f});
        return b;
    }
    // The surface sits at the world origin, so the length of the transformed point is its distance
    // from the surface's centre. Without a second argument it measures the body's own origin.
    static float DistanceToOrigin(const SceneObject* o, Vec2 local = {}) {
        return o->TransformPoint({local.x, local.y, 0.0f}).xy().Length();
    }
};

TEST_F(StickySurfaceTest, DefaultSurfaceHoldsTheFirstBodyAtItsOriginAndIgnoresTheNext) {
    auto* s = Surface();
    EXPECT_EQ(s->tagToDetect, "Quadeo");
    EXPECT_TRUE(std::isinf(s->breakForce));
    int created = 0;
    s->onJointCreate.AddListener([&] { ++created; });
    SceneObject* first = Thrown("First", 2.0f);
    Frames(60);
    ASSERT_EQ(s->joints.size(), 1u);
    EXPECT_TRUE(s->isAttached);
    EXPECT_EQ(created, 1);
    nudge::HingeJoint2D* j = s->joints[0].Get();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->ConnectedBody().Get(), first->GetComponent<nudge::RigidBody2D>());
    // A fixed connected anchor of (0, 0) is what pulls the body in: left where it touched, it
    // would rest about 0.8 away.
    EXPECT_FALSE(j->AutoConfigureConnectedAnchor());
    EXPECT_EQ(j->ConnectedAnchor(), Vec2(0.0f, 0.0f));
    // Limits of 0 to 0 leave the hinge no angle to turn through, so the body cannot swing on its
    // pin.
    EXPECT_TRUE(j->UseLimits());
    EXPECT_FLOAT_EQ(j->Limits().min, 0.0f);
    EXPECT_FLOAT_EQ(j->Limits().max, 0.0f);
    EXPECT_TRUE(std::isinf(j->BreakForce()));
    EXPECT_LT(DistanceToOrigin(first), 0.05f) << "the body's origin is pulled onto the surface's";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlaySound(Level_01_PreStart)"), 1);

    // This one comes from the free side, so the first body is not in its way. The joint and
    // callback counts must stay at 1.
    Thrown("Second", -2.0f);
    Frames(60);
    EXPECT_EQ(s->joints.size(), 1u);
    EXPECT_EQ(created, 1);
}

TEST_F(StickySurfaceTest, TagAndLayerTests) {
    struct Case {
        const char* name;
        std::string tagToDetect;
        std::string bodyTag;
        nudge::LayerMask layers;
        bool sticks;
    };
    // Tag and layer must both pass: the fourth row has the right tag and still does not stick.
    // "Any" as the wanted tag switches off the tag test only, and the last row still depends on
    // its mask.
    const Case cases[] = {
        {"tagged body", "Quadeo", "Quadeo", nudge::LayerMask::All(), true},
        {"other tag", "Quadeo", "Untagged", nudge::LayerMask::All(), false},
        {"Any accepts every tag", "Any", "Untagged", nudge::LayerMask::All(), true},
        {"layer outside the mask", "Quadeo", "Quadeo", nudge::LayerMask::Of(3), false},
        {"layer inside the mask", "Any", "Fruit", nudge::LayerMask::Of(kDragLayer), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = Surface();
        s->tagToDetect = c.tagToDetect;
        s->layersToDetect = c.layers;
        SceneObject* b = Thrown("Body", 2.0f);
        // The tag is set before the first frame, so it is in place when the contact is judged.
        b->SetTag(c.bodyTag);
        Frames(40);
        EXPECT_EQ(s->isAttached, c.sticks);
        EXPECT_EQ(s->joints.size(), c.sticks ? 1u : 0u);
        // Surface and body both go, and a frame runs, so that the next case does not meet a
        // leftover at the origin.
        s->GetObject().DestroyImmediate();
        b->DestroyImmediate();
        Frames(1);
    }
}

TEST_F(StickySurfaceTest, StickyItemPointAndAutomaticAnchor) {
    // StickyItem: the body's local (0.5, 0) ends on the surface's origin.
    auto* s = Surface();
    SceneObject* b = Thrown("Pinned", 2.0f);
    b->AddComponent<StickyItem>()->stickyAnchors = {0.5f, 0.0f};
    Frames(60);
    ASSERT_EQ(s->joints.size(), 1u);
    EXPECT_EQ(s->joints[0]->ConnectedAnchor(), Vec2(0.5f, 0.0f));
    // Measured at the pinned point, not at the body's origin, which ends about 0.5 away from the
    // surface's centre.
    EXPECT_LT(DistanceToOrigin(b, {0.5f, 0.0f}), 0.05f);
    s->GetObject().DestroyImmediate();
    b->DestroyImmediate();
    Frames(1);

    // The automatic anchor keeps the body where it touched: about radius + radius from the centre.
    s = Surface();
    s->canAutoConfigureAnchor = true;
    b = Thrown("Held", 2.0f, 2.0f);
    Frames(60);
    ASSERT_EQ(s->joints.size(), 1u);
    // 0.5 + 0.3 = 0.8 is the distance at first touch. A body pinned by its origin would read close
    // to 0 here.
    EXPECT_NEAR(DistanceToOrigin(b), 0.8f, 0.1f);
}

TEST_F(StickySurfaceTest, ManyBodiesBreaksAndReset) {
    auto* s = Surface();
    s->canStickToMultipleSurfaces = true;
    s->canUseLimits = false;
    SceneObject* a = Thrown("A", 2.0f);
    SceneObject* b = Thrown("B", -2.0f);
    Frames(60);
    ASSERT_EQ(s->joints.size(), 2u);
    EXPECT_FALSE(s->joints[0]->UseLimits());

    // Breaking one of the two leaves the surface attached; breaking the second frees it.
    for (SceneObject* body : {a, b}) {
        // Joints are looked up by connected body because their order in the list depends on which
        // contact came first.
        auto it = std::find_if(s->joints.begin(), s->joints.end(), [&](const auto& h) {
            return h->ConnectedBody().Get() == body->GetComponent<nudge::RigidBody2D>();
        });
        ASSERT_NE(it, s->joints.end());
        (*it)->SetBreakForce(0.01f);
        // With a break force of 0.01, a sideways speed of 30 overloads the joint within the three
        // frames.
        body->GetComponent<nudge::RigidBody2D>()->SetVelocity({0.0f, 30.0f});
        Frames(3);
        // After a's joint breaks, b's still holds and the surface stays attached. Only the second
        // break clears the flag.
        EXPECT_EQ(s->isAttached, body == a) << body->Name();
    }
    EXPECT_TRUE(s->joints.empty());

    // Stick again, then reset with deactivation: the joints stay, disabled.
    SceneObject* c = Thrown("C", 2.0f);
    SceneObject* d = Thrown("D", -2.0f);
    Frames(60);
    ASSERT_EQ(s->joints.size(), 2u);
    // The reset empties the surface's own list, so the handles are copied first to look at the
    // joints afterwards.
    std::vector<nudge::Handle<nudge::HingeJoint2D>> held = s->joints;
    s->ResetStickySurface(true);
    EXPECT_FALSE(s->isAttached);
    EXPECT_TRUE(s->joints.empty());
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_FALSE(d->ActiveSelf());
    for (const auto& h : held) {
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->Enabled());
    }
    // C and D are inactive now, so a count of 1 shows that the reset surface catches again and
    // starts from an empty list.
    Thrown("E", 2.0f);
    Frames(60);
    EXPECT_EQ(s->joints.size(), 1u);
}

TEST_F(StickySurfaceTest, SingleSurfaceIsFreeAgainWhenItsJointBreaks) {
    auto* s = Surface();
    s->breakForce = 5.0f;
    SceneObject* a = Thrown("A", 2.0f, 2.0f);
    Frames(60);
    ASSERT_TRUE(s->isAttached);
    // The surface's break force is handed on to the joint it makes, so it has to be set before the
    // catch.
    EXPECT_FLOAT_EQ(s->joints[0]->BreakForce(), 5.0f);
    a->GetComponent<nudge::RigidBody2D>()->SetVelocity({0.0f, 40.0f});
    Frames(3);
    EXPECT_FALSE(s->isAttached);
    Thrown("B", -2.0f);
    Frames(60);
    EXPECT_TRUE(s->isAttached);
}

TEST_F(StickySurfaceTest, TriggerModeMakesChildAndSendsTheMessage) {
    struct Case {
        const char* name;
        std::string message;
        bool withParameter;
        float expectMass;
    };
    // The surface sends 3 as the parameter, so a mass of 3 means the call arrived and 1 means the
    // body kept its starting mass.
    const Case cases[] = {
        {"float message", "SetMass", true, 3.0f},
        {"no parameter: float operations are not called", "SetMass", false, 1.0f},
        {"unknown operation is skipped", "NoSuchOperation", true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = Surface(true);
        s->shouldMakeChild = true;
        s->canSendMessageToConnectedBody = true;
        s->messageToSend = c.message;
        s->canSendParameterWithMessage = c.withParameter;
        s->messageParameter = 3.0f;
        // In trigger mode a collision does not stick; the entry does.
        SceneObject* b = Thrown("Body", 2.0f, 2.0f);
        Frames(40);
        ASSERT_TRUE(s->isAttached);
        EXPECT_EQ(b->Parent(), &s->GetObject());
        EXPECT_FLOAT_EQ(b->GetComponent<nudge::RigidBody2D>()->Mass(), c.expectMass);
        // The caught body is now a child of the surface, so it goes with it and needs no call of
        // its own.
        s->GetObject().DestroyImmediate();
        Frames(1);
    }
    EXPECT_TRUE(AnyTypeHasOperation("SetMass"));
    EXPECT_FALSE(AnyTypeHasOperation("NoSuchOperation"));
}

} // namespace
