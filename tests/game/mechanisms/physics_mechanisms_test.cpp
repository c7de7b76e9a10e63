// The mechanisms that live in the physics world or play their own sources: cleaning dirty items,
// the trimmer cutting hair strands (each counted once), the strand's line following its bodies,
// the swatted mosquito, and the slime's squelch loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_encoder.h"
#include "engine/log/log.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/prefs/scoped_prefs.h"
#include "game/goals/complete_checker.h"
#include "game/mechanisms/clean_tool.h"
#include "game/mechanisms/cleanable.h"
#include "game/mechanisms/fly.h"
#include "game/mechanisms/hair.h"
#include "game/mechanisms/mosquito.h"
#include "game/mechanisms/slime.h"
#include "game/mechanisms/tong_do.h"
#include "game/haptics/haptics_controller.h"
#include "tests/game/input/physics_scene.h"
#include "tests/game/mechanisms/mechanism_fixture.h"
#include "tools/global_prefs/global_prefs.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Steps mechanisms in a physics world and checks what they leave behind on joints, layers, markers
// and counters. The fixture joins a physics scene to a recorder, so haptic impacts can be counted
// next to what the bodies did. Its tests build their objects inside a lifecycle batch, close it,
// run frames and then look; contacts come from moving or launching one body onto another. The
// slime test stands apart: it has its own engine with an audio system that opens no device, and
// calls the mechanism's methods directly.
struct MechanismPhysicsTest : ::testing::Test, PhysicsScene {
    Recorded rec;

    void SetUp() override {
        // A haptics throttle without spacing: every throttled impact goes through.
        engine.CreateObject("Haptics")->AddComponent<HapticsController>()->hapticsDelay = 0.0f;
        // Static, so it outlives each test's engine; it is set here so that a value left by an
        // earlier test cannot silence the haptics counted below.
        HapticsController::canVibrate = true;
    }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // A dynamic body on layer 0 with a circle collider on its own object.
    SceneObject* Ball(const std::string& name, Vec2 at, float radius = 0.3f, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<nudge::RigidBody2D>();
        Circle(*o, radius);
        return o;
    }
};

// A dirty item pinned by two hinges, its QUADEO off; and the tool, a draggable body.
struct CleaningScene {
    SceneObject* item;
    SceneObject* itemMarker;
    Cleanable* cleanable;
    SceneObject* tool;
    SceneObject* toolMarker;
    QUADEO* toolQuadeo;
};

TEST_F(MechanismPhysicsTest, CleanToolFreesADirtyItemOnceAndItBecomesDraggable) {
    CleaningScene s{};
    engine.BeginLifecycleBatch();
    s.item = Ball("Plate", {0.0f, 0.0f}, 0.5f);
    s.item->AddComponent<nudge::HingeJoint2D>();
    // The second anchor lies 0.3 to the side of the first hinge. One hinge would let the item
    // swing around its pin, while two at different points hold it still until it is cleaned.
    s.item->AddComponent<nudge::HingeJoint2D>()->SetAnchor({0.3f, 0.0f});
    s.item->AddComponent<QUADEO>()->SetEnabled(false);
    s.itemMarker = engine.CreateObject("Plate Ring", s.item);
    s.itemMarker->SetActive(false);
    s.cleanable = s.item->AddComponent<Cleanable>();
    s.cleanable->ellipse = s.itemMarker;
    s.tool = Ball("Sponge", {-3.0f, 0.0f});
    s.tool->SetLayer(kDragLayer);
    s.toolQuadeo = s.tool->AddComponent<QUADEO>();
    s.toolMarker = engine.CreateObject("Sponge Ring", s.tool);
    s.tool->AddComponent<CleanTool>()->ellipse = s.toolMarker;
    engine.EndLifecycleBatch();
    Frames(1);
    // The test never fills this list: the component has found both hinges by itself by the end of
    // the first frame.
    EXPECT_EQ(s.cleanable->joints.size(), 2u);

    // Grabbing another body leaves the tool's marker; grabbing the tool hides it.
    EventManager::DoFireDragStart(s.item->GetComponent<QUADEO>());
    EXPECT_TRUE(s.toolMarker->ActiveSelf());
    EventManager::DoFireDragStart(s.toolQuadeo);
    EXPECT_FALSE(s.toolMarker->ActiveSelf());

    // The tool starts 3 units away and the radii are 0.3 and 0.5, so the gap is 2.2. At 6 units
    // per second that takes about 0.37 s, which the 40 frames have to cover.
    s.tool->GetComponent<nudge::RigidBody2D>()->SetVelocity({6.0f, 0.0f});
    Frames(40);
    EXPECT_TRUE(s.cleanable->_isCleaned);
    // One null lookup speaks for both hinges, because either one left on the item would be found.
    EXPECT_EQ(s.item->GetComponent<nudge::HingeJoint2D>(), nullptr) << "the pins are destroyed";
    EXPECT_EQ(s.item->Layer(), Cleanable::kDraggableLayer);
    EXPECT_TRUE(s.item->GetComponent<QUADEO>()->Enabled());
    EXPECT_TRUE(s.itemMarker->ActiveSelf());
    EXPECT_GT(s.item->Position().x, 0.01f) << "the freed item is pushed away";

    // Touching it again changes nothing.
    s.itemMarker->SetActive(false);
    // The marker is hidden and the layer changed by hand so that a second cleaning would show: it
    // would turn the marker on and move the item back to the draggable layer.
    s.item->SetLayer(2);
    s.item->GetComponent<nudge::RigidBody2D>()->SetVelocity({});
    // The item is stopped first so it cannot drift off. From 2 units away the gap is 2 - 0.8 =
    // 1.2, about 0.2 s at this speed, so the second contact falls well inside the 40 frames.
    s.tool->SetPosition({s.item->Position().x - 2.0f, s.item->Position().y, 0.0f});
    s.tool->GetComponent<nudge::RigidBody2D>()->SetVelocity({6.0f, 0.0f});
    Frames(40);
    EXPECT_FALSE(s.itemMarker->ActiveSelf());
    EXPECT_EQ(s.item->Layer(), 2);
}

// A strand: its root pinned to the world by a hinge, one more link below it, drawn by a line.
Hair* Strand(MechanismPhysicsTest& t, const std::string& name, float x, bool worldSpaceLine) {
    t.engine.BeginLifecycleBatch();
    SceneObject* root = t.Ball(name, {x, 1.0f}, 0.1f);
    root->AddComponent<nudge::HingeJoint2D>();
    SceneObject* tip = t.Ball(name + " Tip", {x, 0.5f}, 0.1f, root);
    auto* link = tip->AddComponent<nudge::HingeJoint2D>();
    link->SetConnectedBody(root->GetComponent<nudge::RigidBody2D>());
    auto* line = root->AddComponent<nudge::LineRenderer>();
    line->useWorldSpace = worldSpaceLine;
    // One point per body: index 0 for the root and index 1 for the tip.
    line->SetPositionCount(2);
    auto* hair = root->AddComponent<Hair>();
    t.engine.EndLifecycleBatch();
    // Called after the batch is closed, when both bodies and the line exist. The tests count on
    // rbs holding the root first and the tip second, as they read the tip from rbs[1].
    hair->CacheComponents();
    return hair;
}

TEST_F(MechanismPhysicsTest, TrimmerCutsEachStrandAndCountsItOnce) {
    world->SetGravity({0.0f, -9.8f});
    Hair* a = Strand(*this, "Strand A", -1.0f, true);
    Hair* b = Strand(*this, "Strand B", 1.0f, true);
    engine.BeginLifecycleBatch();
    auto* checker = engine.CreateObject("Checker")->AddComponent<CompleteChecker>();
    // Equal to the number of strands, so completion must come with the second cut and not with the
    // first.
    checker->requiredAmount = 2;
    SceneObject* trimmerObj = engine.CreateObject("Trimmer");
    trimmerObj->SetPosition({-4.0f, 1.0f, 0.0f});
    trimmerObj->AddComponent<nudge::RigidBody2D>()->SetBodyType(nudge::BodyType2D::Kinematic);
    Circle(*trimmerObj, 0.3f, true);
    auto* trimmer = trimmerObj->AddComponent<TongDo>();
    trimmer->removeOnTrigger = true;
    engine.EndLifecycleBatch();
    int completed = 0;
    checker->Completed.AddListener([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(trimmer->completeChecker.Get(), checker) << "found in the scene before the first frame";

    // Puts the trimmer on a strand for three frames, then parks it clear of both, so the next call
    // enters afresh. The height is strand A's current one even when x is strand B's. B's circles
    // span y 0.4 to 1.1 and the trimmer's radius is 0.3, so the falling A must still be above y
    // 0.1 at the last call; longer waits here would make the trimmer miss B.
    auto touch = [&](float x) {
        trimmerObj->SetPosition({x, a->GetObject().Position().y, 0.0f});
        Frames(3);
        trimmerObj->SetPosition({-4.0f, 3.0f, 0.0f});
        Frames(3);
    };
    touch(-1.0f);
    EXPECT_EQ(a->GetObject().GetComponent<nudge::HingeJoint2D>(), nullptr) << "the strand's pin is cut";
    EXPECT_NE(a->rbs[1]->GetObject().GetComponent<nudge::HingeJoint2D>(), nullptr) << "its links stay";
    EXPECT_EQ(rec.Count("MediumHapticImpact"), 1);
    touch(-1.0f);
    EXPECT_EQ(rec.Count("MediumHapticImpact"), 1) << "a strand counts once";
    EXPECT_EQ(completed, 0);
    touch(1.0f);
    EXPECT_EQ(checker->currentAmount, 2);
    EXPECT_EQ(completed, 1);
    // Three touches were made, but the strand touched twice has one entry.
    EXPECT_EQ(trimmer->trigEnters.size(), 2u);
    (void)b;
}

TEST_F(MechanismPhysicsTest, TrimmerWithoutRemoveOnTriggerLeavesStrandsAlone) {
    Hair* a = Strand(*this, "Strand", 0.0f, true);
    engine.BeginLifecycleBatch();
    engine.CreateObject("Checker")->AddComponent<CompleteChecker>();
    SceneObject* trimmerObj = engine.CreateObject("Trimmer");
    // Placed right on the strand's root, with removeOnTrigger left at its default, so the strand
    // stays pinned although the two overlap from the start.
    trimmerObj->SetPosition({0.0f, 1.0f, 0.0f});
    Circle(*trimmerObj, 0.3f, true);
    trimmerObj->AddComponent<TongDo>();
    engine.EndLifecycleBatch();
    Frames(5);
    EXPECT_NE(a->GetObject().GetComponent<nudge::HingeJoint2D>(), nullptr);
    EXPECT_EQ(rec.Count("MediumHapticImpact"), 0);
}

TEST_F(MechanismPhysicsTest, StrandLineFollowsItsBodiesInWorldOrLocalSpace) {
    world->SetGravity({0.0f, -9.8f});
    for (bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        Hair* h = Strand(*this, "Strand", 2.0f, worldSpace);
        ASSERT_EQ(h->rbs.size(), 2u);
        h->GetObject().GetComponent<nudge::HingeJoint2D>()->Destroy(); // let it fall
        // The tip starts at y 0.5 and is expected below 0. A free fall of 0.5 at 9.8 takes about
        // 0.32 s, so fewer frames could fail the last check of this pass.
        Frames(20);
        // Held still: the line catches up with the bodies at the next step.
        world->SetGravity({0.0f, 0.0f});
        for (const auto& rb : h->rbs) rb->SetVelocity({});
        Frames(2);
        // Restored for the next pass, whose strand has to fall too. No frame runs between here and
        // the checks, so the bodies stay where the line last saw them.
        world->SetGravity({0.0f, -9.8f});
        const nudge::LineRenderer& line = *h->line;
        Vec2 tip = h->rbs[1]->Position();
        // A world-space line holds the tip's position as it is. A local-space line holds it
        // relative to the root, which has itself fallen, so the tip is taken through the root's
        // current transform.
        nudge::Vec3 expect =
            worldSpace ? nudge::Vec3{tip.x, tip.y, 0.0f} : h->GetObject().InverseTransformPoint({tip.x, tip.y, 0.0f});
        EXPECT_NEAR(line.GetPosition(1).x, expect.x, 1e-4f);
        EXPECT_NEAR(line.GetPosition(1).y, expect.y, 1e-4f);
        EXPECT_LT(tip.y, 0.0f) << "the strand fell";
        // Removes this strand and runs a frame, so that the second pass does not build its strand
        // on top of the first one at the same x.
        h->GetObject().Destroy();
        Frames(1);
    }
}

TEST_F(MechanismPhysicsTest, SwattedMosquitoStopsItsMotorsLosesItsJointsAndColliders) {
    nudge::LogCapture logs;
    engine.BeginLifecycleBatch();
    SceneObject* body = Ball("Mosquito", {0.0f, 0.0f});
    SceneObject* wing = Ball("Wing", {0.4f, 0.0f}, 0.1f, body);
    auto* flap = wing->AddComponent<nudge::HingeJoint2D>();
    flap->SetConnectedBody(body->GetComponent<nudge::RigidBody2D>());
    flap->SetUseMotor(true);
    flap->SetMotor({720.0f, 100.0f});
    SceneObject* proboscis = Ball("Proboscis", {-0.4f, 0.0f}, 0.1f, body);
    auto* stick = proboscis->AddComponent<nudge::HingeJoint2D>();
    auto* m = body->AddComponent<Mosquito>();
    // The wing's hinge is listed as a motor but not among the joints to kill, and the proboscis
    // hinge the other way round. That lets the checks tell stopping a motor apart from destroying
    // a joint.
    m->motorJoints = {flap};
    m->jointsToKill = {stick};
    m->collidersToKill = {body->GetComponent<nudge::Collider2D>()};
    engine.EndLifecycleBatch();
    Frames(2);
    m->_killed();
    Frames(1);
    EXPECT_TRUE(logs.Contains(">>> Mosquito _killed"));
    EXPECT_FALSE(flap->UseMotor());
    EXPECT_EQ(proboscis->GetComponent<nudge::HingeJoint2D>(), nullptr);
    EXPECT_FALSE(body->GetComponent<nudge::Collider2D>()->Enabled());
    EXPECT_NE(wing->GetComponent<nudge::HingeJoint2D>(), nullptr) << "only the listed joints go";
}

TEST(MechanismSound, SlimeLoopPlaysOnlyWhileItemsAreInAndTheSoundIsAllowed) {
    nudge::ScopedPrefs prefs;
    // With the sound off both sources end up at volume 0, yet the steps below still see the loop
    // playing: muting and play state are separate.
    vandrel::tools::GlobalPrefs::SetSound(0);
    nudge::Engine engine;
    nudge::AudioSettings silent;
    silent.openDevice = false;
    engine.AddSystem(std::make_unique<nudge::AudioSystem>(silent));
    SceneObject* o = engine.CreateObject("Slime");
    auto* src = o->AddComponent<nudge::AudioSource>();
    src->SetPlayOnAwake(false);
    src->SetLoop(true);
    src->SetClip(nudge::AudioClip::LoadMemory(
        nudge::WavEncoder::Encode(nudge::WavEncoder::Sine(220.0, 0.2, 22050, 0.5), 22050, 1), "squelch",
        "squelch.wav"));
    auto* slime = o->AddComponent<Slime>();
    slime->slimeSource = src;
    auto* flyObj = engine.CreateObject("Fly");
    auto* buzz = flyObj->AddComponent<nudge::AudioSource>();
    // The object is off while the tween is added and set up, so the end value and the endless
    // looping are in place before it is switched on.
    flyObj->SetActive(false);
    auto* flight = flyObj->AddComponent<nudge::TweenAnimation>();
    flight->endValue = {1.0f, 0.0f, 0.0f};
    flight->loops = -1;
    flyObj->SetActive(true);
    auto* fly = flyObj->AddComponent<Fly>();
    fly->audioSource = buzz;
    engine.RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(src->Volume(), 0.0f) << "sound off: the slime's own source is silent";
    EXPECT_FLOAT_EQ(buzz->Volume(), 0.0f);

    struct Step {
        void (Slime::*op)();
        bool playing;
    };
    // Playing needs both a positive count and permission. The first item alone is silent;
    // permission starts the loop; the count goes 2, 1, and at 0 the loop stops. The next item
    // starts it again without a new PlaySlimeSound, so permission outlasts an empty slime.
    // StopSlimeSound then ends it with one item still in.
    const Step steps[] = {{&Slime::IncrementCounter, false}, {&Slime::PlaySlimeSound, true},
                          {&Slime::IncrementCounter, true},  {&Slime::DecrementCounter, true},
                          {&Slime::DecrementCounter, false}, {&Slime::IncrementCounter, true},
                          {&Slime::StopSlimeSound, false}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        (slime->*s.op)();
        // 15 frames of 0.02 s are 0.3 s against a clip of 0.2 s, so a source that did not loop
        // would have ended before the check.
        engine.RunFrames(15, 0.02); // longer than the clip: the loop keeps it going
        EXPECT_EQ(src->IsPlaying(), s.playing);
    }

    ASSERT_TRUE(fly->anim.Get());
    // More than 100 frames have passed since the tween was switched on, and it still runs because
    // its loops are endless; StopAnimation is what ends it.
    EXPECT_TRUE(fly->anim->GetTween().IsActive());
    fly->StopAnimation();
    EXPECT_FALSE(fly->anim->GetTween().IsActive());
}

} // namespace
