// Goal checks on a real physics world: goal areas and their collect counts, layer change out of
// the drag input's reach, object counters, speed checks, tagged trigger events and their waiting
// event, arrows escaping, kill areas and joint breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/pool/object_pool.h"
#include "game/audio/sounds_controller.h"
#include "game/goals/area_kill.h"
#include "game/goals/area_trigger.h"
#include "game/goals/arrow.h"
#include "game/goals/complete_checker.h"
#include "game/goals/goal_types.h"
#include "game/goals/joint_break_check.h"
#include "game/goals/trigger_event_handler_2d.h"
#include "game/goals/trigger_object_counter.h"
#include "game/goals/velocity_checker.h"
#include "game/haptics/haptic_impact.h"
#include "game/haptics/haptics_controller.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Moves bodies into and out of a static trigger circle at the origin, runs a few frames, and
// compares listener counts and public fields with the expected totals. The area tests build the
// circle with Area, park bodies with Outside and bring most of them in with Place. The speed and
// joint tests use the same scene without an area. Sound and haptic calls land in one shared list
// through static recorders, which are set before each test and cleared after it. A frame counts as
// 0.02 s, so 50 frames make one second in the numbers below.
const Vec2 kAreaCentre{0.0f, 0.0f};
// Parking places of the bodies outside the area, apart from each other and inside the 5.6 x 10
// units the view shows (the pointer can't reach beyond it).
Vec2 Outside(int i) { return {-2.4f + 1.6f * float(i), 4.0f}; }

struct AreaChecksTest : ::testing::Test, PhysicsScene {
    std::vector<std::string> calls;

    // Both recorders append to the same list, so a test can check the order between a haptic and a
    // sound as well as their number.
    void SetUp() override {
        SoundsController::SetRecorder([this](std::string_view c) { calls.emplace_back(c); });
        HapticImpact::SetRecorder([this](std::string_view c) { calls.emplace_back(c); });
        // A haptics throttle without spacing: every throttled impact goes through.
        engine.CreateObject("Haptics")->AddComponent<HapticsController>()->hapticsDelay = 0.0f;
        HapticsController::canVibrate = true;
    }
    // The recorders are static and their lambdas hold this fixture, so they are cleared before the
    // fixture goes away.
    void TearDown() override {
        SoundsController::SetRecorder(nullptr);
        HapticImpact::SetRecorder(nullptr);
    }
    // Matches the whole text of a call, argument included, as in "PlaySound(OnWin)".
    int Calls(const std::string& c) const { return int(std::count(calls.begin(), calls.end(), c)); }

    /// A static trigger circle of radius 1 at the centre carrying T.
    template <typename T>
    T* Area(const std::string& name = "Area", float radius = 1.0f) {
        // Position, collider and component are all put on within one lifecycle batch, so the
        // object is complete by the time the batch ends.
        engine.BeginLifecycleBatch();
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition({kAreaCentre.x, kAreaCentre.y, 0.0f});
        PhysicsScene::Circle(*o, radius, true);
        T* t = o->AddComponent<T>();
        engine.EndLifecycleBatch();
        // The component lives as long as its object. Tests that loop destroy the object through
        // GetObject() and build a new area on each pass.
        return t;
    }
    // Sets the position directly instead of pushing the body there, so no path between the two
    // places is tested. The two frames give the world time to notice the overlap and report enter
    // or exit before the caller compares counts.
    void Place(SceneObject* body, Vec2 at) {
        body->SetPosition({at.x, at.y, 0.0f});
        Frames(2);
    }
};

TEST_F(AreaChecksTest, AreaTriggerCollectCountsTable) {
    struct Move {
        // Index into the four bodies. It also picks the parking place the body returns to.
        int body;
        bool inside;
        int collectDone; // onCollectDone fires so far
        int enters;      // OnTrigEnter fires so far
        int exits;       // OnTrigExit fires so far
    };
    struct Case {
        const char* name;
        int collectAmount;
        bool triggerOnce;
        bool exit;
        std::vector<Move> moves;
    };
    // In the first row the third body reaches the amount of 3 and fires, and the fourth fires
    // again: onCollectDone repeats for each further counted entry. Body 0 then leaves, returns and
    // leaves, but with triggerOnce its second visit adds neither an enter nor an exit. In the
    // second row one body alone gets to 3 by entering three times. The last two rows show that
    // amounts 0 and 1 act alike, since the first entry already brings the count to 1.
    const Case cases[] = {
        {"three bodies, once each",
         3,
         true,
         true,
         {{0, true, 0, 1, 0},
          {1, true, 0, 2, 0},
          {2, true, 1, 3, 0},
          {3, true, 2, 4, 0},
          {0, false, 2, 4, 1},
          {0, true, 2, 4, 1},
          {0, false, 2, 4, 1}}},
        {"re-entries count without triggerOnce",
         3,
         false,
         true,
         {{0, true, 0, 1, 0}, {0, false, 0, 1, 1}, {0, true, 0, 2, 1}, {0, false, 0, 2, 2}, {0, true, 1, 3, 2}}},
        {"exits ignored when exit is off", 1, false, false, {{0, true, 1, 1, 0}, {0, false, 1, 1, 0}}},
        {"collect 0 fires at the first entry", 0, false, false, {{0, true, 1, 1, 0}, {1, true, 2, 2, 0}}},
        {"collect 1 fires at the first entry", 1, true, false, {{0, true, 1, 1, 0}, {1, true, 2, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* area = Area<AreaTrigger>();
        area->collectAmount = c.collectAmount;
        area->triggerOnce = c.triggerOnce;
        area->exit = c.exit;
        int done = 0, enters = 0, exits = 0;
        area->onCollectDone.AddListener([&] { ++done; });
        area->OnTrigEnter.AddListener([&] { ++enters; });
        area->OnTrigExit.AddListener([&] { ++exits; });
        std::vector<SceneObject*> bodies;
        // The four parking places are at x -2.4, -0.8, 0.8 and 2.4 with y at 4. With a radius of
        // 0.3 that leaves a gap of 1.0 between neighbours and keeps all of them clear of the area.
        for (int i = 0; i < 4; ++i) bodies.push_back(DraggableBody("Body" + std::to_string(i), Outside(i), {}, 0.3f));
        Frames(1);
        int step = 0;
        for (const Move& m : c.moves) {
            SCOPED_TRACE("move " + std::to_string(step++));
            Place(bodies[size_t(m.body)], m.inside ? kAreaCentre : Outside(m.body));
            // The expected numbers are totals since the start of the case, not changes per move,
            // so an extra call in an early move also shows up in the later ones.
            EXPECT_EQ(done, m.collectDone);
            EXPECT_EQ(enters, m.enters);
            EXPECT_EQ(exits, m.exits);
        }
        // An entry that raises the collect count is also one that fires OnTrigEnter, so the two
        // agree in each row: 4 in the first, 3 in the second.
        EXPECT_EQ(area->countCollect, c.moves.empty() ? 0 : enters);
        // qd follows the last body that touched the area even when the touch did not count. The
        // first row ends with body 0, although the last counted entry was that of body 3.
        EXPECT_EQ(area->qd.Get(), bodies[size_t(c.moves.back().body)]->GetComponent<QUADEO>());
        // The listeners refer to counters local to this pass, so the area is destroyed while those
        // still exist, and before the bodies inside it.
        area->GetObject().DestroyImmediate();
        for (SceneObject* b : bodies) b->DestroyImmediate();
        Frames(1);
    }
}

// Without triggerOnce the count goes by collider, so a single toy with two colliders meets an
// amount of 2 on its own. With triggerOnce the toy counts as one, the count stops at 1 and
// onCollectDone stays silent.
TEST_F(AreaChecksTest, AreaTriggerCountsEachColliderOfABodyUnlessOnce) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "triggerOnce" : "per collider");
        auto* area = Area<AreaTrigger>();
        area->triggerOnce = once;
        area->collectAmount = 2;
        int done = 0;
        area->onCollectDone.AddListener([&] { ++done; });
        // One body, two tagged colliders side by side.
        SceneObject* toy = DraggableBody("Toy", Outside(0), {-0.2f, 0.0f}, 0.2f);
        SceneObject* second = engine.CreateObject("Collider2", toy);
        // The two circles of radius 0.2 sit at x -0.2 and 0.2 and together span 0.8 units, so both
        // fit inside the 2-unit wide area after a single Place.
        second->SetLocalPosition({0.2f, 0.0f, 0.0f});
        // The tag is tested on the object that holds the collider, so this child needs its own.
        second->SetTag("Quadeo");
        PhysicsScene::Circle(*second, 0.2f);
        Frames(1);
        Place(toy, kAreaCentre);
        EXPECT_EQ(area->countCollect, once ? 1 : 2);
        EXPECT_EQ(done, once ? 0 : 1);
        area->GetObject().DestroyImmediate();
        toy->DestroyImmediate();
        Frames(1);
    }
}

// An entry needs both the tag and a QUADEO, so each of the first two bodies lacks exactly one of
// them. The third has both and starts the delayed sound.
TEST_F(AreaChecksTest, AreaTriggerNeedsTagAndQuadeoAndPlaysItsSoundAfterRealDelay) {
    auto* area = Area<AreaTrigger>();
    area->sfxDelay = 0.5f;
    area->sfxQuadeo = SoundType::OnWin;
    area->stay = true;
    int enters = 0, stays = 0;
    area->OnTrigEnter.AddListener([&] { ++enters; });
    area->OnTrigStay.AddListener([&] { ++stays; });
    SceneObject* untagged = DraggableBody("Untagged", Outside(0), {}, 0.3f);
    // Clearing the tag on the collider's child is enough to keep the whole body from counting.
    untagged->FindChild("Collider")->SetTag("Untagged");
    SceneObject* plain = Body("Plain", Outside(1), 0.3f); // tagged, but no QUADEO
    Frames(1);
    Place(untagged, kAreaCentre);
    Place(plain, kAreaCentre);
    EXPECT_EQ(enters, 0);
    EXPECT_GT(stays, 0); // staying is reported without any test
    EXPECT_FALSE(area->qd);
    SceneObject* toy = DraggableBody("Toy", Outside(2), {}, 0.3f);
    Frames(1);
    Place(toy, kAreaCentre); // 0.04 s of the 0.5 s delay pass here
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(area->qd.Get(), toy->GetComponent<QUADEO>());
    // Paused: the sound still comes after 0.5 s of real time.
    nudge::Time::SetTimeScale(0.0001f);
    // The two frames of Place and these twenty make 0.44 s, short of the 0.5 s delay, and the next
    // four bring it to 0.52 s. At this time scale the 24 frames add up to well under a millisecond
    // of game time, so a delay in game time would still be waiting.
    Frames(20);
    EXPECT_EQ(Calls("PlaySound(OnWin)"), 0);
    Frames(4);
    // The time scale is static and would carry over into later tests. It is set back before the
    // last check.
    nudge::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Calls("PlaySound(OnWin)"), 1);
}

TEST_F(AreaChecksTest, AreaWithLayerChangePutsTheBodyOutOfTheDragInputsReach) {
    Dragger* dragger = MakeDragger();
    auto* area = Area<AreaTrigger>();
    area->changeLayer = true;
    SceneObject* toy = DraggableBody("Toy", Outside(0), {}, 0.3f);
    Frames(1);
    // Gives null both when the dragger has no joint and when its joint holds nothing.
    auto held = [&] { return dragger->m_SpringJoint ? dragger->m_SpringJoint->ConnectedBody().Get() : nullptr; };
    Press(Outside(0));
    Frames(1);
    // Shows that the dragger can pick the toy up before the layer changes. Without this, the null
    // after the change could just as well come from a press that never works.
    ASSERT_NE(held(), nullptr);
    // The toy is let go first, so no spring is tied to it when it is moved into the area.
    Release();
    Frames(1);
    Place(toy, kAreaCentre);
    // The layer changes on the child with the collider, which is where the pointer finds the toy.
    EXPECT_EQ(toy->FindChild("Collider")->Layer(), AreaTrigger::kReachedLayer);
    Press(kAreaCentre);
    Frames(1);
    EXPECT_EQ(held(), nullptr);
    Release();
    Frames(1);
}

TEST_F(AreaChecksTest, TriggerObjectCounterFiresOnceAtItsCount) {
    auto* counter = Area<TriggerObjectCounter>();
    counter->ObjectCheckCount = 2;
    int fired = 0;
    counter->spawnFinishedCallback.AddListener([&] { ++fired; });
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 3; ++i) bodies.push_back(Body("Drop" + std::to_string(i), Outside(i), 0.2f));
    // The first body is untagged and the second keeps its tag, yet both are needed to reach the
    // count of 2.
    bodies[0]->SetTag("Untagged"); // no tag test
    Frames(1);
    Place(bodies[0], kAreaCentre);
    EXPECT_EQ(fired, 0);
    Place(bodies[1], kAreaCentre);
    EXPECT_EQ(fired, 1);
    Place(bodies[2], kAreaCentre);
    EXPECT_EQ(fired, 1);
    // The third body is not even counted: once the counter has fired, the number stays at 2.
    EXPECT_EQ(counter->ObjectEnteringCount, 2);
    // Here triggerOnce is a mark the counter sets on itself when it fires, not a setting as on
    // AreaTrigger. The test never writes it, and its registered default is false.
    EXPECT_TRUE(counter->triggerOnce);
}

TEST_F(AreaChecksTest, VelocityCheckerNeedsStrictlyMoreThanTheTargetLength) {
    struct Case {
        Vec2 velocity;
        nudge::Vec3 target;
        bool fires;
    };
    // Only lengths are compared, so direction plays no part and the target's z counts too: a fall
    // at speed 3 merely equals the target {0, 0, 3} and does not fire. The diagonal {-2.5, 2.5}
    // has a length of about 3.54 and passes 3. A zero target fires for any movement.
    const Case cases[] = {
        {{3.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, false}, {{0.0f, -3.0f}, {0.0f, 0.0f, 3.0f}, false},
        {{3.1f, 0.0f}, {3.0f, 0.0f, 0.0f}, true},  {{-2.5f, 2.5f}, {0.0f, 3.0f, 0.0f}, true},
        {{1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.velocity.Length()));
        SceneObject* o = engine.CreateObject("Ball");
        auto* rb = o->AddComponent<nudge::RigidBody2D>();
        auto* check = o->AddComponent<VelocityChecker>();
        check->targetVelocity = c.target;
        int fired = 0;
        check->onReachTargetVelocity.AddListener([&] { ++fired; });
        Frames(1);
        // The scene has no gravity unless a test switches it on, so nothing adds to a speed that
        // should stay at exactly 3.
        rb->SetVelocity(c.velocity);
        Frames(3);
        // The checker may fire in more than one of the three frames, so only whether it fired is
        // compared.
        EXPECT_EQ(fired > 0, c.fires);
        o->DestroyImmediate();
    }
}

TEST_F(AreaChecksTest, VelocityCheckerCooldownWhileFast) {
    SceneObject* o = engine.CreateObject("Ball");
    auto* rb = o->AddComponent<nudge::RigidBody2D>();
    auto* check = o->AddComponent<VelocityChecker>();
    check->targetVelocity = {1.0f, 0.0f, 0.0f};
    check->coolDownTime = 0.5f;
    int fired = 0;
    check->onReachTargetVelocity.AddListener([&] { ++fired; });
    Frames(50); // a slow second: the timer keeps growing
    // The timer has passed the 0.5 s cooldown during the slow second, so the first fast frame
    // fires without a wait.
    rb->SetVelocity({2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(49); // one more second while fast: about two more fires
    // 49 frames are 0.98 s, which holds one full cooldown and nearly a second one. The total may
    // therefore be 2 or 3, depending on how the last frames add up.
    EXPECT_GE(fired, 2);
    EXPECT_LE(fired, 3);
}

TEST_F(AreaChecksTest, TriggerEventHandlerWaitEventRepeatsWhileInsideAndResetsOnExit) {
    auto* handler = Area<TriggerEventHandler2D>();
    EXPECT_EQ(handler->tagToCompare, "Player");
    int enters = 0, stays = 0, exits = 0, waits = 0;
    handler->eventEnter.AddListener([&] { ++enters; });
    handler->eventStay.AddListener([&] { ++stays; });
    handler->eventExit.AddListener([&] { ++exits; });
    handler->waitEvent.AddListener([&] { ++waits; });
    SceneObject* stranger = Body("Stranger", Outside(0), 0.2f);
    SceneObject* player = Body("Player", Outside(1), 0.2f);
    player->SetTag("Player");
    Frames(1);
    stranger->SetPosition({0.0f, 0.0f, 0.0f});
    // The stranger stays for 2 s, longer than the wait of one second, so an untested tag would
    // have fired waitEvent as well. It is left inside while the player comes and goes.
    Frames(100);
    EXPECT_EQ(enters + stays + waits, 0);
    player->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(175); // 3.5 s inside
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stays, 100);
    // The default wait is 1 s and the count restarts after each fire, so 3.5 s inside give three
    // fires and half a second left over.
    EXPECT_EQ(waits, 3);
    player->SetPosition({Outside(1).x, Outside(1).y, 0.0f});
    Frames(1);
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(handler->waitTime, 0.0f);
    EXPECT_FALSE(handler->canStartWaiting);
    player->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(45); // 0.9 s: the count starts again from zero
    // If the leftover 0.5 s had survived the exit, these 0.9 s would make 1.4 s and a fourth fire
    // would already have come. It comes only in the next ten frames, at 1.1 s.
    EXPECT_EQ(waits, 3);
    Frames(10);
    EXPECT_EQ(waits, 4);
    // The scene is torn down after this body returns, and removing the player from the area then
    // calls the exit listeners: they must not reach the counters above.
    handler->eventExit.RemoveAllListeners();
}

// The arrow's timer runs while it is outside and goes back to zero when it is inside again, so
// separate trips outside do not add up. Escaped fires once in the arrow's life.
TEST_F(AreaChecksTest, ArrowEscapesOnlyAfterExitTimeOutsideInOneGo) {
    auto* area = Area<AreaTrigger>("Goal", 1.0f);
    (void)area;
    SceneObject* arrowObject = Body("Arrow", kAreaCentre, 0.2f);
    // The arrow notices that it is inside without the tag the area asks of its own visitors.
    arrowObject->SetTag("Untagged");
    auto* arrow = arrowObject->AddComponent<Arrow>();
    EXPECT_FLOAT_EQ(arrow->exitTime, 2.0f);
    int escaped = 0;
    arrow->Escaped.AddListener([&] { ++escaped; });
    Frames(10);
    EXPECT_TRUE(arrow->_insideTrigger);
    EXPECT_FLOAT_EQ(arrow->_exitTimer, 0.0f);
    arrowObject->SetPosition({4.0f, 4.0f, 0.0f});
    Frames(95); // 1.9 s outside
    EXPECT_FALSE(arrow->_insideTrigger);
    EXPECT_EQ(escaped, 0);
    arrowObject->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FLOAT_EQ(arrow->_exitTimer, 0.0f);
    arrowObject->SetPosition({4.0f, 4.0f, 0.0f});
    Frames(95);
    // Two trips of 1.9 s make 3.8 s outside in all, well over the exit time of 2 s, but neither is
    // long enough alone. The next ten frames bring the second trip to 2.1 s.
    EXPECT_EQ(escaped, 0);
    Frames(10);
    EXPECT_EQ(escaped, 1);
    EXPECT_TRUE(arrow->_isEscaped);
    arrowObject->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(5);
    arrowObject->SetPosition({4.0f, 4.0f, 0.0f});
    // Another 3 s outside would be enough for a second escape, but an escaped arrow does not fire
    // again.
    Frames(150);
    EXPECT_EQ(escaped, 1);
}

TEST_F(AreaChecksTest, ArrowThatStartsOutsideEscapesAfterExitTime) {
    SceneObject* arrowObject = Body("Arrow", {4.0f, 4.0f}, 0.2f);
    auto* arrow = arrowObject->AddComponent<Arrow>();
    int escaped = 0;
    arrow->Escaped.AddListener([&] { ++escaped; });
    // There is no area in this scene at all, so the timer needs no earlier entry to start. 99
    // frames are 1.98 s and 101 are 2.02 s, one on each side of the exit time.
    Frames(99);
    EXPECT_EQ(escaped, 0);
    Frames(2);
    EXPECT_EQ(escaped, 1);
}

TEST_F(AreaChecksTest, AreaKillReturnsPooledObjectsAndSwitchesOffOnADraggableBody) {
    auto* kill = Area<AreaKill>();
    SceneObject* original = Body("Drop", {-4.0f, -4.0f}, 0.2f);
    // The copy is recognised by its layer, which it gets from this original. The tag is cleared so
    // that the layer alone decides.
    original->SetLayer(AreaKill::kPooledLayer);
    original->SetTag("Untagged");
    nudge::ObjectPool& pool = nudge::ObjectPool::Of(engine);
    SceneObject* drop = pool.Spawn(*original, {3.0f, 3.0f, 0.0f}, 0.0f);
    ASSERT_NE(drop, nullptr);
    // Copies carry registered components only; give the copy its body where physics is not registered.
    if (!drop->GetComponent<nudge::RigidBody2D>()) drop->AddComponent<nudge::RigidBody2D>();
    if (!drop->GetComponent<nudge::Collider2D>()) PhysicsScene::Circle(*drop, 0.2f);
    SceneObject* rock = Body("Rock", Outside(0), 0.2f);
    rock->SetTag("Untagged");
    Frames(1);
    Place(drop, kAreaCentre);
    // The drop goes back to the pool instead of being destroyed, so its pointer can still be read
    // here.
    EXPECT_TRUE(pool.IsIdle(drop));
    EXPECT_FALSE(drop->ActiveSelf());
    Place(rock, kAreaCentre); // neither pooled layer nor tag: stays
    EXPECT_TRUE(rock->ActiveSelf());
    EXPECT_TRUE(kill->GetObject().ActiveSelf());
    // The draggable toy comes last because the area switches itself off for it. The toy itself is
    // left active.
    SceneObject* toy = DraggableBody("Toy", Outside(1), {}, 0.3f);
    Frames(1);
    Place(toy, kAreaCentre);
    EXPECT_FALSE(kill->GetObject().ActiveSelf());
    EXPECT_TRUE(toy->ActiveSelf());
}

TEST_F(AreaChecksTest, JointBreakReportsAndStopSendingEventsKeepsRunTimeListeners) {
    // The persistent call below names its component and operation as text, so the types have to be
    // registered first.
    RegisterGoalTypes();
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "sending");
        // Both passes expect the complete list of calls, so those of the first must not remain for
        // the second.
        calls.clear();
        engine.BeginLifecycleBatch();
        SceneObject* holder = engine.CreateObject("Holder");
        holder->AddComponent<nudge::RigidBody2D>()->SetBodyType(nudge::BodyType2D::Static);
        SceneObject* ball = engine.CreateObject("Ball");
        ball->SetPosition({0.0f, -1.0f, 0.0f});
        auto* ballBody = ball->AddComponent<nudge::RigidBody2D>();
        PhysicsScene::Circle(*ball, 0.2f);
        auto* joint = holder->AddComponent<nudge::DistanceJoint2D>();
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor({0.0f, 0.0f}); // a 1-unit rod to the ball's centre
        joint->SetConnectedBody(ballBody);
        joint->SetBreakForce(5.0f);
        auto* check = holder->AddComponent<JointBreakCheck>();
        check->sfxJointBreak = SoundType::OnWin;
        auto* counter = engine.CreateObject("Counter")->AddComponent<CompleteChecker>();
        // Set far above the single step of this test, so the checker serves as a plain counter and
        // does not complete.
        counter->requiredAmount = 100;
        engine.EndLifecycleBatch();
        nudge::PersistentCall call;
        call.target = &counter->GetObject();
        call.component = "CompleteChecker";
        call.operation = "DoneAmount";
        call.arg = nudge::ArgValue::Int(1);
        ASSERT_TRUE(check->breakCallback.AddPersistent(call));
        int listened = 0;
        check->breakCallback.AddListener([&] { ++listened; });
        // Only the persistent call is silenced: the counter stays at 0, while the run-time
        // listener, the haptic and the sound still come.
        if (stopped) check->StopSendingEvents();
        Frames(2);
        EXPECT_EQ(listened, 0); // weightless: the joint holds
        // The ball hangs on the joint: its weight (about 9.8 N) is over the break force.
        world->SetGravity({0.0f, -9.81f});
        Frames(5);
        world->SetGravity({0.0f, 0.0f});
        // The break is reported once, although gravity stays on for five frames.
        EXPECT_EQ(listened, 1);
        EXPECT_EQ(counter->currentAmount, stopped ? 0 : 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"MediumHapticImpact", "PlaySound(OnWin)"}));
        holder->DestroyImmediate();
        ball->DestroyImmediate();
        counter->GetObject().DestroyImmediate();
    }
}

} // namespace
