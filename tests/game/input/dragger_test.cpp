// The drag input on a real physics world: grab search and its tie rule, the one joint object,
// drag values while held, drag-start identity, spring and line ends, manual and outside ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/render/render_types.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "game/core/event_manager.h"
#include "game/input/input_types.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Drives a Dragger with simulated pointer input on a live engine and physics world, then checks
// the spring joint, the line and the drag callbacks it leaves behind. Press, MoveTo and Release
// feed the input, and the tests run Frames before they look at the result, while a manual end is
// checked with no frame in between. The joint, once made by a first grab, stays for later grabs,
// so a free dragger shows in the joint's missing connected body and not in a missing joint. Drag
// starts arrive through a static event, which ties SetUp and TearDown together. Tests that need
// another setup build their own scene.
struct DraggerTest : ::testing::Test, PhysicsScene {
    Dragger* dragger = nullptr;
    std::vector<std::string> dragStarts; // names of the bodies in OnDragStart
    // Its value is never read: only its address is used, as the key under which this fixture's
    // handler is added and removed.
    int marker = 0;

    void SetUp() override {
        dragger = MakeDragger();
        // The handler captures this and the event is static, so it would outlive the fixture if it
        // were not removed. A null QUADEO is recorded as "null", so an unexpected event shows up
        // in the list instead of crashing the test.
        EventManager::OnDragStart.Add(HandlerKey{&marker},
                                      [this](QUADEO* q) { dragStarts.push_back(q ? q->GetObject().Name() : "null"); });
    }
    // Must use the same key as SetUp. Without the removal, a drag start in a later test would call
    // into a destroyed fixture.
    void TearDown() override { EventManager::OnDragStart.Remove(HandlerKey{&marker}); }

    nudge::SpringJoint2D* Joint() const { return dragger->m_SpringJoint.Get(); }
    // Null in two different states: before the first grab there is no joint at all, and after a
    // release the joint remains but holds no body. Use JointObjects to tell them apart.
    nudge::RigidBody2D* Held() const { return Joint() ? Joint()->ConnectedBody().Get() : nullptr; }
    nudge::LineRenderer* Line() const { return dragger->m_SpringRenderer.Get(); }
    // Looks at direct children of the dragger only and matches by name prefix, because the number
    // after the dash comes from a counter. More than one match would mean a grab made a new joint
    // object instead of reusing the old one.
    int JointObjects() const {
        int n = 0;
        SceneObject& d = dragger->GetObject();
        for (size_t i = 0; i < d.ChildCount(); ++i)
            if (d.Child(i)->Name().rfind("Rigidbody dragger-", 0) == 0) ++n;
        return n;
    }
    // Press and release fall in separate frames, so the dragger runs a frame with the pointer down
    // and can grab before the next frame ends the drag.
    void Tap(Vec2 at) {
        Press(at);
        Frames(1);
        Release();
        Frames(1);
    }
};

// Calls the search directly on hand-made lists, with no frames run, so the order of each list is
// fully under the test's control.
TEST(DraggerClosest, NearestPivotWinsAndTiesKeepQueryOrder) {
    PhysicsScene scene;
    SceneObject* a = scene.engine.CreateObject("A");
    SceneObject* b = scene.engine.CreateObject("B");
    SceneObject* far = scene.engine.CreateObject("Far");
    a->SetPosition({1.0f, 0.0f, 0.0f});
    b->SetPosition({-1.0f, 0.0f, 0.0f});
    far->SetPosition({5.0f, 5.0f, 0.0f});
    nudge::Collider2D* ca = PhysicsScene::Circle(*a, 0.2f);
    nudge::Collider2D* cb = PhysicsScene::Circle(*b, 0.2f);
    nudge::Collider2D* cf = PhysicsScene::Circle(*far, 0.2f);
    struct Case {
        std::vector<nudge::Collider2D*> list;
        nudge::Collider2D* expected;
    };
    // Measured from the origin, A and B are both 1 away and Far is about 7.07 away. The nearer one
    // wins even when listed last, as in {cf, ca}. Between A and B the earlier entry wins, so {cf,
    // cb, ca} gives B: a later collider at an equal distance must not replace the one already
    // found. An empty list gives null.
    const Case cases[] = {
        {{}, nullptr}, {{cf}, cf}, {{cf, ca}, ca}, {{ca, cb}, ca}, {{cb, ca}, cb}, {{cf, cb, ca}, cb},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(i++));
        EXPECT_EQ(Dragger::FindClosestCollider2D(c.list, {0.0f, 0.0f}), c.expected);
    }
}

TEST_F(DraggerTest, EqualDistanceGrabsTheFirstOfTheOverlapQuery) {
    // Two bodies with pivots at the same distance from the press: the tie goes to the one the
    // overlap query (around the cast's hit point) lists first, whichever side that is.
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left made first" : "right made first");
        // The name follows the side, not the order: Left is at -0.1 and Right at 0.1 in both
        // passes, and only which one is created first changes. With radius 0.2 both circles cover
        // the press at the origin.
        SceneObject* first = Body(leftFirst ? "Left" : "Right", {leftFirst ? -0.1f : 0.1f, 0.0f}, 0.2f);
        SceneObject* second = Body(leftFirst ? "Right" : "Left", {leftFirst ? 0.1f : -0.1f, 0.0f}, 0.2f);
        Frames(1);
        const uint32_t mask = dragger->dragLayerMask.bits;
        // Repeats the dragger's own search with its default radius of 0.25. The expected body is
        // read from the query and not written down, because the listing order belongs to the
        // physics world and the test should hold for whichever order it gives.
        nudge::RaycastHit2D hit = nudge::Physics2D::CircleCast({0.0f, 0.0f}, 0.25f, {0.0f, 0.0f}, 1.0f, mask);
        ASSERT_TRUE(hit);
        std::vector<nudge::Collider2D*> listed = nudge::Physics2D::OverlapCircleAll(hit.point, 0.25f, mask);
        // Both bodies have to be listed, otherwise the front entry would win for being alone and
        // the tie would go untested.
        ASSERT_EQ(listed.size(), 2u);
        SceneObject* expected = &listed.front()->GetObject();
        Press({0.0f, 0.0f});
        Frames(1);
        ASSERT_NE(Held(), nullptr);
        EXPECT_EQ(&Held()->GetObject(), expected);
        Release();
        Frames(1);
        // Both bodies go before the next pass, so that its query again finds exactly two.
        first->DestroyImmediate();
        second->DestroyImmediate();
        Frames(1);
    }
}

TEST_F(DraggerTest, FirstGrabMakesOneJointObjectAndLaterGrabsReuseIt) {
    SceneObject* body = Body("Box", {0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(JointObjects(), 0);
    // The counter supplies the number for the next joint object's name. It starts at 1, the first
    // grab names its object "Rigidbody dragger-1" and moves the counter to 2, and reuse leaves it
    // there.
    EXPECT_EQ(dragger->m_SpringCount, 1);
    Tap({0.0f, 0.0f});
    ASSERT_EQ(JointObjects(), 1);
    SceneObject* jointObject = &Joint()->GetObject();
    EXPECT_EQ(jointObject->Name(), "Rigidbody dragger-1");
    EXPECT_EQ(jointObject->Parent(), &dragger->GetObject());
    // A kinematic body is not moved by forces, so the spring pulls the held body toward the joint
    // object and never the other way round.
    EXPECT_EQ(jointObject->GetComponent<nudge::RigidBody2D>()->BodyType(), nudge::BodyType2D::Kinematic);
    EXPECT_EQ(dragger->m_SpringCount, 2);
    // The position is read again for each tap, since an earlier grab may have shifted the body.
    for (int i = 0; i < 3; ++i) Tap(XYOf(body));
    EXPECT_EQ(JointObjects(), 1);
    EXPECT_EQ(&Joint()->GetObject(), jointObject);
    EXPECT_EQ(dragger->m_SpringCount, 2);
}

TEST_F(DraggerTest, HeldBodyGetsDragValuesAndGetsItsOwnBackOnRelease) {
    SceneObject* body = Body("Box", {1.0f, 1.0f});
    auto* rb = body->GetComponent<nudge::RigidBody2D>();
    // Both values differ from the dragger's 10 and 5, so taking them over and giving them back are
    // each visible.
    rb->SetDrag(0.3f);
    rb->SetAngularDrag(0.7f);
    Frames(1);
    Press({1.0f, 1.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(rb->Drag(), 10.0f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 5.0f);
    // More frames in the same hold must not save the body's values again: the second save would
    // pick up 10 and 5, and the release would then restore those.
    Frames(5);
    EXPECT_FLOAT_EQ(rb->Drag(), 10.0f);
    Release();
    Frames(1);
    EXPECT_FLOAT_EQ(rb->Drag(), 0.3f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 0.7f);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(DraggerTest, DragStartNamesTheParentQuadeoAndNothingForPlainBodies) {
    SceneObject* plain = Body("Plain", {-2.0f, 0.0f});
    SceneObject* toy = DraggableBody("Toy", {2.0f, 0.0f}, {0.0f, 0.5f}, 0.3f);
    Frames(1);
    Tap(XYOf(plain));
    // The plain body is grabbed like any other, but it has no QUADEO, so no drag start is sent.
    EXPECT_TRUE(dragStarts.empty());
    EXPECT_FALSE(dragger->quadeo);
    // The press lands on the pivot of the child collider, 0.5 above the root at (2, 0). The QUADEO
    // sits on the root, so the name "Toy" shows that the search goes from the hit collider up to
    // its parent.
    Tap({2.0f, 0.5f});
    EXPECT_EQ(dragStarts, std::vector<std::string>{"Toy"});
    // The reference is still set here although Tap has already released the body.
    EXPECT_EQ(dragger->quadeo.Get(), toy->GetComponent<QUADEO>());
}

TEST_F(DraggerTest, SpringEndStartsAtTheColliderPivotAndLineEndsAtTheBody) {
    // The collider sits on a child 0.6 right of the body's origin; the press lands off its pivot.
    SceneObject* toy = DraggableBody("Toy", {0.0f, 0.0f}, {0.6f, 0.0f}, 0.5f);
    Frames(1);
    const Vec2 pivot{0.6f, 0.0f};
    const Vec2 finger{0.9f, 0.3f};
    Press(finger);
    Frames(1);
    ASSERT_NE(Joint(), nullptr);
    // Placed at the pivot, then one step of smoothing toward the finger (factor 0.02 s x 10).
    Vec2 expected = Vec2::Lerp(pivot, finger, 0.2f);
    // In numbers the expected point is (0.66, 0.06), a fifth of the 0.3 gap on each axis. A spring
    // end that started at the body's origin would be at (0.18, 0.06), and one placed straight at
    // the finger at (0.9, 0.3), so the x value tells the three apart.
    nudge::Vec3 at = Joint()->GetObject().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    // The anchor is local to the joint object, so a zero anchor makes the object's own position
    // the near end of the spring.
    EXPECT_EQ(Joint()->Anchor(), (Vec2{0.0f, 0.0f}));
    Frames(1);
    ASSERT_NE(Line(), nullptr);
    EXPECT_TRUE(Line()->Enabled());
    ASSERT_EQ(Line()->PositionCount(), 2);
    nudge::Vec3 far = Line()->GetPosition(1);
    // The far end is compared with the root's position, not with the collider's pivot 0.6 to its
    // right.
    EXPECT_NEAR(far.x, toy->Position().x, 1e-4f);
    EXPECT_NEAR(far.y, toy->Position().y, 1e-4f);
    Release();
    Frames(1);
    // On release the points are cleared as well as the renderer being turned off, so no old line
    // can show when it is next enabled.
    EXPECT_EQ(Line()->PositionCount(), 0);
    EXPECT_FALSE(Line()->Enabled());
}

TEST_F(DraggerTest, SpringPullsTheBodyTowardTheFinger) {
    SceneObject* body = Body("Box", {0.0f, 0.0f});
    Frames(1);
    Press({0.0f, 0.0f});
    Frames(1);
    MoveTo({2.5f, 0.0f});
    // 150 frames of 0.02 s make 3 s. The bound on the body is loose because forces move it and it
    // need not have settled, while the attach position has to match the finger closely.
    Frames(150);
    EXPECT_GT(body->Position().x, 1.5f);
    EXPECT_NEAR(dragger->jointAttachPos.x, 2.5f, 1e-3f);
}

TEST_F(DraggerTest, NothingGrabbedOnEmptySpaceStaticOrKinematicAndLastPickIsReused) {
    Body("Stone", {-2.0f, 0.0f}, 0.5f, nudge::BodyType2D::Kinematic);
    // Built by hand because Body would add a rigid body. The wall is a lone collider, so the
    // search can pick it but there is no body to hold.
    SceneObject* wall = engine.CreateObject("Wall");
    wall->SetLayer(kDragLayer);
    wall->SetPosition({2.0f, 0.0f, 0.0f});
    PhysicsScene::Circle(*wall, 0.5f);
    Frames(1);
    Tap({0.0f, 3.0f});
    // The very first press hits nothing and there is no earlier pick to fall back on, so this
    // stays null.
    EXPECT_FALSE(dragger->closestCollider);
    EXPECT_EQ(JointObjects(), 0);
    Tap({-2.0f, 0.0f});
    // Being picked and being grabbed are separate steps: the kinematic stone becomes the closest
    // collider, yet no joint is made for it.
    ASSERT_TRUE(dragger->closestCollider);
    EXPECT_EQ(dragger->closestCollider->GetObject().Name(), "Stone");
    // A later press on empty space keeps the kinematic pick and, again, grabs nothing.
    Tap({0.0f, 3.0f});
    ASSERT_TRUE(dragger->closestCollider);
    EXPECT_EQ(dragger->closestCollider->GetObject().Name(), "Stone");
    // A new hit replaces the kept pick even though the wall cannot be grabbed either.
    Tap({2.0f, 0.0f});
    EXPECT_EQ(dragger->closestCollider->GetObject().Name(), "Wall");
    // Checked after the last tap, so it covers the whole sequence: not one of the presses made a
    // joint object.
    EXPECT_EQ(JointObjects(), 0);
    EXPECT_TRUE(dragStarts.empty());
}

TEST_F(DraggerTest, ManualEndReleasesNowKeepsDragValuesAndRepeatsDragEnd) {
    SceneObject* toy = DraggableBody("Toy", {0.0f, 0.0f});
    auto* q = toy->GetComponent<QUADEO>();
    auto* rb = toy->GetComponent<nudge::RigidBody2D>();
    int ends = 0;
    q->OnDragEnd.AddListener([&] { ++ends; });
    Frames(1);
    Press({0.0f, 0.0f});
    Frames(2);
    ASSERT_NE(Held(), nullptr);
    q->EndDragManually();
    // No frame runs between the manual end and these checks, so the body, the line and the pick
    // must all be let go inside the call itself.
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Line()->Enabled());
    EXPECT_FALSE(dragger->closestCollider);
    Frames(3); // still held: the routine keeps running without a body
    Release();
    Frames(1);
    // A manual end skips the restore, unlike a normal release: the body keeps 10 and 5, and the
    // later pointer release does not bring its own values back.
    EXPECT_FLOAT_EQ(rb->Drag(), 10.0f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 5.0f);
    // The release after a manual end finds no body, so it must not send a second drag end.
    EXPECT_EQ(ends, 1);
    // Nothing held: the last grabbed body hears drag end again.
    EventManager::DoFireDragEndManually();
    EXPECT_EQ(ends, 2);
    // After this the body stays silent even though the manual end still goes out, so the count
    // remains 2.
    q->StopSendingCallbacks();
    EventManager::DoFireDragEndManually();
    EXPECT_EQ(ends, 2);
}

TEST_F(DraggerTest, BodyDestroyedMidDragHidesTheLineAndFinishesQuietly) {
    SceneObject* toy = DraggableBody("Toy", {0.0f, 0.0f});
    int ends = 0;
    toy->GetComponent<QUADEO>()->OnDragEnd.AddListener([&] { ++ends; });
    Frames(1);
    Press({0.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(Line()->Enabled());
    toy->Destroy();
    // The dragger has to notice by itself that its body is gone, because the pointer is still down
    // and nothing has told it to stop.
    Frames(2);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(Line()->Enabled());
    EXPECT_FALSE(dragger->closestCollider);
    Release();
    Frames(2);
    // The listener belonged to the destroyed body, so neither the loss of the body nor the later
    // release may report a drag end.
    EXPECT_EQ(ends, 0);
    // The input still works afterwards.
    SceneObject* next = Body("Next", {1.0f, 1.0f});
    Frames(1);
    Press({1.0f, 1.0f});
    Frames(1);
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(&Held()->GetObject(), next);
}

TEST_F(DraggerTest, DeactivatedMidDragStopsWithoutRestoreOrCallbacks) {
    SceneObject* toy = DraggableBody("Toy", {0.0f, 0.0f});
    auto* rb = toy->GetComponent<nudge::RigidBody2D>();
    int ends = 0;
    toy->GetComponent<QUADEO>()->OnDragEnd.AddListener([&] { ++ends; });
    Frames(1);
    Press({0.0f, 0.0f});
    Frames(2);
    // Turning the object off cuts the drag short while the pointer is down. The release then
    // arrives with the dragger inactive, so the steps that normally follow a release do not run
    // and the body keeps the drag values it was given.
    dragger->GetObject().SetActive(false);
    Release();
    Frames(3);
    EXPECT_FLOAT_EQ(rb->Drag(), 10.0f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 5.0f);
    EXPECT_EQ(ends, 0);
    // While off it hears no manual end either.
    EventManager::DoFireDragEndManually();
    EXPECT_EQ(ends, 0);
    // Once active again the dragger listens for manual ends and still remembers the last body, so
    // that body hears the drag end now.
    dragger->GetObject().SetActive(true);
    EventManager::DoFireDragEndManually();
    EXPECT_EQ(ends, 1);
}

TEST_F(DraggerTest, QuadeoLayerAndTagOperationsReachTheRightDepth) {
    // Layer names are shared by the whole process, so the last line of this test clears the entry.
    // An ASSERT in between could return early and leave the name behind for other tests.
    nudge::LayerNames::Set(9, "Reached");
    SceneObject* toy = DraggableBody("Toy", {0.0f, 0.0f});
    SceneObject* child = toy->FindChild("Collider");
    // Created after the QUADEO is already in place, which makes it the late collider that
    // ChangeLayer does not know.
    SceneObject* grandchild = engine.CreateObject("Deep", child);
    PhysicsScene::Circle(*grandchild, 0.1f);
    auto* q = toy->GetComponent<QUADEO>();
    q->SetLayerForAllChildren("Reached");
    q->SetTagForAllChildren("Picked");
    EXPECT_EQ(toy->Layer(), 9);
    EXPECT_EQ(child->Layer(), 9);
    // The two "all children" operations reach the object itself and its direct children, one level
    // down. The grandchild keeps its default layer and tag.
    EXPECT_EQ(grandchild->Layer(), 0);
    EXPECT_EQ(toy->Tag(), "Picked");
    EXPECT_EQ(child->Tag(), "Picked");
    EXPECT_EQ(grandchild->Tag(), "Untagged");
    // A name that no layer has must leave the layers as they were, here at 9.
    q->SetLayerForAllChildren("NoSuchLayer");
    EXPECT_EQ(toy->Layer(), 9);
    // ChangeLayer moves the colliders found at creation, at any depth (the late one is not among them).
    q->ChangeLayer(3);
    EXPECT_EQ(child->Layer(), 3);
    EXPECT_EQ(grandchild->Layer(), 0);
    nudge::LayerNames::Set(9, "");
}

TEST(InputTypes, RegisteredWithContentNamesAndDefaults) {
    RegisterInputTypes();
    struct Case {
        const char* type;
        const char* field;
        nudge::Json value;
    };
    const Case cases[] = {
        {"Dragger", "Drag", 10.0},       {"Dragger", "AngularDrag", 5.0},         {"Dragger", "circleCastRadius", 0.25},
        {"Dragger", "m_SpringCount", 1}, {"QUADEO", "canReceiveCallbacks", true}, {"TapRaycaster", "isClicked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const nudge::TypeInfo* t = nudge::TypeRegistry::Find(c.type);
        ASSERT_NE(t, nullptr);
        // An ASSERT and not an EXPECT, so a missing field ends the test before its value is looked
        // up below.
        ASSERT_TRUE(t->Defaults().contains(c.field));
        EXPECT_EQ(t->Defaults()[c.field], c.value);
    }
    for (const char* op :
         {"ChangeLayer", "SetLayerForAllChildren", "SetTagForAllChildren", "StopSendingCallbacks", "EndDragManually"})
        EXPECT_NE(nudge::TypeRegistry::Find("QUADEO")->FindOperation(op), nullptr) << op;
}

TEST(DraggerSpringLine, WithoutOwnLineTheTemplateIsCopiedUnderTheJointObject) {
    nudge::RegisterRenderTypes();
    PhysicsScene scene;
    SceneObject* lineTemplate = scene.engine.CreateObject("SpringLine");
    lineTemplate->SetPosition({2.0f, 1.0f, 0.0f});
    auto* tmpl = lineTemplate->AddComponent<nudge::LineRenderer>();
    // An unusual width that marks the copy: finding 0.07 on the new line shows that the template's
    // settings came along.
    tmpl->width = 0.07f;
    // MakeDragger is not used because it adds a line renderer of its own. The mask and the
    // template are set inside the batch so that they are in place when it ends.
    scene.engine.BeginLifecycleBatch();
    SceneObject* o = scene.engine.CreateObject("Dragger");
    auto* dragger = o->AddComponent<Dragger>();
    dragger->dragLayerMask = nudge::LayerMask::Of(kDragLayer);
    dragger->SpringRenderer = tmpl;
    scene.engine.EndLifecycleBatch();
    // Setup alone makes no line. The copy appears with the grab, since it lives under the joint
    // object, which does not exist before then.
    EXPECT_FALSE(dragger->m_SpringRenderer);
    SceneObject* body = scene.Body("Box", {0.0f, 0.0f});
    scene.Frames(1);
    scene.Press({0.0f, 0.0f});
    scene.Frames(2);
    nudge::LineRenderer* line = dragger->m_SpringRenderer.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line, tmpl);
    EXPECT_EQ(line->GetObject().Parent(), &dragger->m_SpringJoint->GetObject());
    EXPECT_FLOAT_EQ(line->width, 0.07f);
    EXPECT_TRUE(line->Enabled());
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_NEAR(line->GetPosition(1).x, body->Position().x, 1e-4f);
    scene.Release();
    scene.Frames(1);
    EXPECT_FALSE(line->Enabled());
    // The template itself is left alone.
    EXPECT_EQ(tmpl->PositionCount(), 0);
}

TEST(DraggerHand, HandAppearsAtThePointerFollowsItAndHidesOverTheInterfaceOrOnRelease) {
    PhysicsScene scene;
    SceneObject* hand = scene.engine.CreateObject("Hand");
    hand->SetActive(false);
    Dragger* dragger = scene.MakeDragger();
    dragger->hand = hand;
    // Raw screen pixels are pushed here and not world units, because the hand is placed at the
    // pointer's screen position. There is no body in the scene, so the hand does not depend on a
    // grab.
    scene.input->PushPointerDown(100.0f, 200.0f);
    scene.Frames(1);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_NEAR(hand->Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(hand->Position().y, 200.0f, 1e-3f);
    scene.input->PushPointerMove(300.0f, 200.0f);
    scene.Frames(1);
    // Smoothed toward the finger by frame time x 10 (0.2 per 0.02 s frame).
    EXPECT_NEAR(hand->Position().x, 140.0f, 0.5f);
    // Each frame leaves 0.8 of the gap. After 60 more frames the remaining 160 pixels have shrunk
    // to far less than the 0.5 allowed.
    scene.Frames(60);
    EXPECT_NEAR(hand->Position().x, 300.0f, 0.5f);
    EXPECT_TRUE(hand->ActiveSelf());
    scene.input->PushPointerUp();
    scene.Frames(1);
    EXPECT_FALSE(hand->ActiveSelf());
}

} // namespace
