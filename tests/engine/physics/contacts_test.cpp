// Trigger and collision notifications: enter / stay / exit after each step, exits when a side
// leaves the world, handlers that change the world, and the layer collision matrix.

#include "tests/engine/physics/physics_fixture.h"

#include <algorithm>

#include "engine/physics/hinge_joint_2d.h"

namespace nudge::test {
namespace {

// Contact callbacks are checked through a shared text log: EventLog listeners write lines of the
// form "receiver event other", and the tests count or compare them. Each scenario builds its
// objects, steps the world until a pair has begun, changes something, then looks at the log and at
// how many pairs, bodies and joints the world still holds. The log is cleared before the change
// under test, since earlier enter and stay lines would otherwise be counted with the new ones.
// Layer tests judge by height instead, as a ball either rests on the ground or falls past it.
class ContactsTest : public PhysicsTest {
protected:
    // A trigger area with a listener and a floating ball (no gravity) inside it.
    void AreaWithBall() {
        // Both objects share a centre, so they overlap from the first step, and without gravity
        // the ball stays there until a test moves it.
        area = Area("area", {0.0f, 0.0f}, {2.0f, 2.0f});
        area->AddComponent<EventLog>()->log = &log;
        ball = Ball("ball", {0.0f, 0.0f}, 0.25f);
        ball->GetComponent<RigidBody2D>()->SetGravityScale(0.0f);
        ball->AddComponent<EventLog>()->log = &log;
    }
    SceneObject* area = nullptr;
    SceneObject* ball = nullptr;
};

TEST_F(ContactsTest, TriggerEnterThenStayEveryStepOnBothSides) {
    AreaWithBall();
    Steps(1);
    std::sort(log.begin(), log.end()); // the sides of a pair are called in handle order
    EXPECT_EQ(log, (std::vector<std::string>{"area trigger-enter ball", "ball trigger-enter area"}));
    log.clear();
    Steps(3);
    EXPECT_EQ(Count(log, "area trigger-stay ball"), 3);
    EXPECT_EQ(Count(log, "ball trigger-stay area"), 3);
    // Three steps for two sides make six lines, so the total also rules out a repeated enter or an
    // early exit.
    EXPECT_EQ(log.size(), 6u);
}

struct LeaveCase {
    const char* name;
    void (*leave)(SceneObject* area, SceneObject* ball);
    // Null when the leave cannot be undone; the test then ends after the exit checks.
    void (*back)(SceneObject* area, SceneObject* ball);
    // Counted per side, because a side whose object has been switched off or destroyed is not
    // expected to hear its own exit.
    int areaExits, ballExits;
};

class TriggerLeaveTest : public ContactsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitArrivesOnceAndEnterAgainOnReturn) {
    const LeaveCase& c = GetParam();
    AreaWithBall();
    Steps(3);
    log.clear();
    c.leave(area, ball);
    Steps(2);
    EXPECT_EQ(Count(log, "area trigger-exit ball"), c.areaExits);
    EXPECT_EQ(Count(log, "ball trigger-exit area"), c.ballExits);
    // No stay after the exit (a deferred destroy still steps once with the body in place).
    auto exit =
        std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.find("exit") != std::string::npos; });
    // The range starts at the first exit line of either side. Each row expects at least one exit,
    // so the range is not empty when the counts above hold.
    EXPECT_EQ(std::count_if(exit, log.end(), [](const std::string& l) { return l.find("stay") != std::string::npos; }),
              0);
    // Checked apart from the log: the pair must be gone from the world even where one side hears
    // nothing.
    EXPECT_EQ(world->TouchingPairCount(), 0);
    // After BodyDestroyed the ball pointer no longer refers to a live object, so nothing below may
    // use it.
    if (!c.back) return;
    log.clear();
    c.back(area, ball);
    Steps(1);
    EXPECT_EQ(Count(log, "area trigger-enter ball"), 1);
}

// Deactivating or destroying an object leaves only the other side to report, hence 1,0 or 0,1.
// Disabling just the collider, or moving the ball, keeps both listeners active, hence 1,1.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"BodyDeactivated", [](SceneObject*, SceneObject* b) { b->SetActive(false); },
                                [](SceneObject*, SceneObject* b) { b->SetActive(true); }, 1, 0},
                      LeaveCase{"AreaDeactivated", [](SceneObject* a, SceneObject*) { a->SetActive(false); },
                                [](SceneObject* a, SceneObject*) { a->SetActive(true); }, 0, 1},
                      LeaveCase{"ColliderDisabled",
                                [](SceneObject*, SceneObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); },
                                [](SceneObject*, SceneObject* b) { b->GetComponent<Collider2D>()->SetEnabled(true); },
                                1, 1},
                      LeaveCase{"BodyDestroyed", [](SceneObject*, SceneObject* b) { b->Destroy(); }, nullptr, 1, 0},
                      LeaveCase{"MovedAway",
                                [](SceneObject*, SceneObject* b) {
                                    // Far outside the 2 by 2 area, so the overlap ends through
                                    // movement alone, with object and collider still enabled.
                                    b->SetPosition({5.0f, 0.0f, 0.0f});
                                },
                                [](SceneObject*, SceneObject* b) {
                                    b->SetPosition({0.0f, 0.0f, 0.0f});
                                },
                                1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, ExitOnDeactivationIsHeardAtOnceWhileTheColliderExists) {
    AreaWithBall();
    Steps(2);
    log.clear();
    ball->SetActive(false);
    // There is no step between the deactivation and this check, so the exit must be delivered
    // inside SetActive itself. Comparing the whole log also shows that the ball's own listener
    // stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"area trigger-exit ball"}));
}

TEST_F(ContactsTest, CollisionEnterStayExitWithImpactDetails) {
    Ground();
    // The bottom of the ball starts 1.5 above the ground. Under 9.81 gravity it lands after about
    // 0.55 s, some 28 steps at 50 a second, at about 5.4 units per second. That leaves around 30
    // steps for stays and a wide margin over the speed limit of 3 below.
    SceneObject* b = Ball("ball", {0.0f, 2.0f}, 0.5f);
    struct Impact : EventLog {
        Collision2D first;
        bool seen = false;
        void OnCollisionEnter(const Collision2D& c) override {
            // The base call keeps writing the log line that the enter count depends on.
            EventLog::OnCollisionEnter(c);
            // Only the first hit is kept, so a later contact cannot overwrite the impact speed.
            if (!seen) first = c;
            seen = true;
        }
    };
    auto* impact = b->AddComponent<Impact>();
    impact->log = &log;
    Steps(60);
    // Stops here if nothing landed, as the stored details would otherwise be read without ever
    // being filled.
    ASSERT_TRUE(impact->seen);
    EXPECT_EQ(Count(log, "ball collision-enter ground"), 1);
    EXPECT_GT(Count(log, "ball collision-stay ground"), 10);
    // Seen from the ball, the ground comes up at it at the impact speed.
    EXPECT_GT(impact->first.relativeVelocity.y, 3.0f);
    ASSERT_GE(impact->first.contactCount, 1);
    // The normal points up, from the ground towards the ball that receives the callback.
    EXPECT_NEAR(impact->first.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(impact->first.contacts[0].point.y, 0.0f, 0.05f);
    // Lifts the ball clear of the ground in one move, so a single step is enough to end the
    // contact.
    b->SetPosition({0.0f, 5.0f, 0.0f});
    log.clear();
    Steps(1);
    EXPECT_EQ(Count(log, "ball collision-exit ground"), 1);
}

// A handler that changes the world from inside the delivery.
class Meddler : public Behaviour {
public:
    int mode = 0;
    // Lets the test tell a single enter from one delivered again after the world was changed.
    int calls = 0;
    void OnTriggerEnter(Collider2D& other) override {
        ++calls;
        SceneObject& o = other.GetObject();
        switch (mode) {
            // Removes the other object while its pair is still being delivered; neither o nor
            // other may be touched after this call.
            case 0: o.DestroyImmediate(); break;
            case 1: o.SetActive(false); break;
            // Layer 3 still collides with the area's layer, so the pair is expected to survive the
            // change.
            case 2: o.SetLayer(3); break;
            case 3: {
                auto* hinge = GetObject().AddComponent<HingeJoint2D>();
                // Joins the area's body to the ball's, which ends their contact: the CreateJoint
                // row expects no pair and one joint.
                hinge->SetConnectedBody(other.AttachedRigidbody());
                break;
            }
            case 4: other.AttachedRigidbody()->MovePosition({10.0f, 0.0f}); break;
            // Destroys the object this handler belongs to, so the test must not read the Meddler
            // afterwards.
            case 5: GetObject().Destroy(); break;
        }
    }
};

struct MeddlerCase {
    const char* name;
    int mode;
    int touchingPairs; ///< pairs the world still tracks afterwards (a joint ends its bodies' contact)
    int bodies;        ///< Box2D bodies left (the area's kinematic body and the ball's)
    int joints;
};

class HandlerTest : public ContactsTest, public ::testing::WithParamInterface<MeddlerCase> {};

TEST_P(HandlerTest, HandlersMayChangeTheWorld) {
    const MeddlerCase& c = GetParam();
    AreaWithBall();
    // Gives the area a body of its own that the hinge in mode 3 can use; the expected body counts
    // include it.
    area->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    Handle<Meddler> m = area->AddComponent<Meddler>();
    // Must be set before the first step, which is when the enter arrives.
    m->mode = c.mode;
    Steps(1);
    EXPECT_EQ(Count(log, "area trigger-enter ball"), 1);
    Steps(5);
    // The world stays consistent: it tracks only pairs between colliders still in it.
    EXPECT_EQ(world->TouchingPairCount(), c.touchingPairs);
    EXPECT_EQ(world->Box2DBodyCount(), c.bodies);
    EXPECT_EQ(world->Box2DJointCount(), c.joints);
    // In mode 5 the Meddler is destroyed along with the area, so its counter can no longer be
    // read.
    if (c.mode != 5) {
        EXPECT_EQ(m->calls, 1) << "one enter, however the handler changed the world";
    }
}

// The numbers are mode, pairs, bodies, joints. Losing the ball or the area leaves one body of two;
// relayering, joining and moving keep both.
INSTANTIATE_TEST_SUITE_P(Physics, HandlerTest,
                         ::testing::Values(MeddlerCase{"DestroyImmediate", 0, 0, 1, 0},
                                           MeddlerCase{"Deactivate", 1, 0, 1, 0}, MeddlerCase{"Relayer", 2, 1, 2, 0},
                                           MeddlerCase{"CreateJoint", 3, 0, 2, 1}, MeddlerCase{"MoveBody", 4, 0, 2, 0},
                                           MeddlerCase{"DestroySelf", 5, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, DestroyingInsideTheHandlerFreesEverything) {
    AreaWithBall();
    area->AddComponent<Meddler>()->mode = 0;
    Steps(2);
    EXPECT_EQ(engine.Find("ball"), nullptr);
    // The area still hears the exit, although the ball was destroyed during the enter.
    EXPECT_EQ(Count(log, "area trigger-exit ball"), 1);
    EXPECT_EQ(world->Box2DBodyCount(), 1); // the area's own static body
    EXPECT_EQ(world->TouchingPairCount(), 0);
}

TEST_F(ContactsTest, SceneUnloadEndsPairsQuietlyAndFreesTheWorld) {
    // The builder assigns the fixture's area and ball, so both pointers belong to whichever scene
    // was built last and are stale once it unloads.
    engine.RegisterScene(0, "level", [this](Engine&) { AreaWithBall(); });
    engine.RegisterScene(1, "empty", [](Engine&) {});
    engine.LoadSceneNow(0);
    Steps(3);
    EXPECT_GT(Count(log, "area trigger-stay ball"), 0);
    log.clear();
    engine.LoadScene(1);
    Steps(1); // still steps with the level, then unloads it at the end of the frame
    // Stay lines are allowed, because the old scene is stepped once more; only exits are ruled
    // out.
    for (const auto& l : log) EXPECT_EQ(l.find("exit"), std::string::npos) << l;
    EXPECT_EQ(world->Box2DBodyCount(), 0);
    EXPECT_EQ(world->TouchingPairCount(), 0);
    // Notifications work again in the next scene.
    AreaWithBall();
    Steps(1);
    EXPECT_EQ(Count(log, "area trigger-enter ball"), 1);
    log.clear();
    ball->SetActive(false);
    EXPECT_EQ(Count(log, "area trigger-exit ball"), 1);
}

// --- layers -------------------------------------------------------------------------------

struct LayerCase {
    const char* name;
    int groundLayer, ballLayer;
    bool ignoreBefore; // switch the pair off before the drop
    int relayerTo;     // -1: keep; else move the ball here after it landed
    bool fallsThrough;
};

class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, MatrixAndLayerChangesDecideWhatCollides) {
    const LayerCase& c = GetParam();
    SceneObject* g = Ground();
    g->SetLayer(c.groundLayer);
    SceneObject* b = Ball("ball", {0.0f, 1.0f}, 0.5f);
    b->SetLayer(c.ballLayer);
    // Switched off in every row and then back on where asked, so those rows test undoing the
    // setting and not just a pair that was never ignored.
    world->IgnoreLayerCollision(8, 9);
    if (!c.ignoreBefore) world->IgnoreLayerCollision(8, 9, false);
    Steps(60);
    if (c.relayerTo >= 0) {
        EXPECT_NEAR(b->Position().y, 0.5f, 0.05f) << "rests before the change";
        // The ball is already resting, so the new layer has to take effect on an existing contact.
        b->SetLayer(c.relayerTo);
        Steps(60);
    }
    // Sixty steps of free fall cover about 7 units, far past the limit of -1, while a resting ball
    // keeps its centre one radius above the ground.
    if (c.fallsThrough)
        EXPECT_LT(b->Position().y, -1.0f);
    else
        EXPECT_NEAR(b->Position().y, 0.5f, 0.05f);
}

// OtherLayersUntouched shows that ignoring 8 with 9 leaves 8 with 10 alone. The two Relayer rows
// move the landed ball from 7 to 9, where it falls, and from 9 to 8, where it stays.
INSTANTIATE_TEST_SUITE_P(Physics, LayerTest,
                         ::testing::Values(LayerCase{"SameLayer", 8, 8, true, -1, false},
                                           LayerCase{"IgnoredPair", 8, 9, true, -1, true},
                                           LayerCase{"PairSwitchedBackOn", 8, 9, false, -1, false},
                                           LayerCase{"OtherLayersUntouched", 8, 10, true, -1, false},
                                           LayerCase{"RelayerIntoIgnoredPair", 8, 7, true, 9, true},
                                           LayerCase{"RelayerOutOfIgnoredPair", 8, 9, false, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, SwitchingAPairOffWhileRestingDropsTheBodyAtOnce) {
    SceneObject* g = Ground();
    g->SetLayer(20);
    SceneObject* b = Box("box", {0.0f, 0.5f});
    b->SetLayer(7);
    Steps(30);
    EXPECT_NEAR(b->Position().y, 0.5f, 0.05f);
    world->IgnoreLayerCollision(7, 20);
    // Asked with the layers swapped: the setting holds for the pair, whichever layer comes first.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(20, 7));
    // Bit n of a layer's mask stands for layer n, so bit 20 must now be clear for layer 7.
    EXPECT_EQ(world->GetLayerCollisionMask(7) & (1u << 20), 0u);
    // Nothing pushes the box, so the matrix change alone must end the resting contact.
    Steps(30);
    EXPECT_LT(b->Position().y, -0.5f);
}

} // namespace
} // namespace nudge::test
