// The shared scenarios: our layer is deterministic run to run and follows raw Box2D.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/temp_dir.h"

namespace nudge::test {
namespace {

using testsupport::OursScene;
using testsupport::PhysicsScene;
using testsupport::RawScene;

std::vector<float> RunOurs(PhysicsScene s, int steps) {
    OursScene scene(s);
    for (int i = 0; i < steps; ++i) scene.Step();
    return scene.Poses();
}

class SceneTest : public ::testing::TestWithParam<PhysicsScene> {};

TEST_P(SceneTest, TwoRunsGiveTheSamePositionsBitForBit) {
    std::vector<float> a = RunOurs(GetParam(), 400);
    std::vector<float> b = RunOurs(GetParam(), 400);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(testsupport::HashFloats(a), testsupport::HashFloats(b));
}

TEST_P(SceneTest, OursFollowsRawBox2D) {
    OursScene ours(GetParam());
    RawScene raw(GetParam());
    for (int i = 0; i < 120; ++i) {
        ours.Step();
        raw.Step();
    }
    std::vector<float> a = ours.Poses(), b = raw.Poses();
    ASSERT_EQ(a.size(), b.size());
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 3 != 2) worst = std::max(worst, double(std::fabs(a[i] - b[i])));
    // Same bodies, shapes and joints in the same order: the plain scenes match bit for bit; the
    // ring's joint anchors pass through object transforms and differ by rounding only, which its
    // limited hinges carry on to a few millimetres after 2 s.
    double allowed = GetParam() == PhysicsScene::SoftRing ? 5e-3 : 0.0;
    EXPECT_LE(worst, allowed) << "largest position difference after 2 s";
}

TEST_P(SceneTest, NothingFallsThroughOrExplodes) {
    std::vector<float> p = RunOurs(GetParam(), 600);
    for (size_t i = 0; i < p.size(); i += 3) {
        ASSERT_TRUE(std::isfinite(p[i]) && std::isfinite(p[i + 1]));
        EXPECT_GT(p[i + 1], -1.0f) << "body " << i / 3 << " fell through the ground";
        EXPECT_LT(std::fabs(p[i]), 20.0f);
    }
}

// The same scenario in a second process of this test program gives the same hash.
TEST(SceneDeterminism, AnotherProcessGetsTheSameBits) {
    std::vector<float> poses;
    for (PhysicsScene s : {PhysicsScene::Water, PhysicsScene::SoftRing, PhysicsScene::Pile}) {
        std::vector<float> p = RunOurs(s, 300);
        poses.insert(poses.end(), p.begin(), p.end());
    }
    uint64_t hash = testsupport::HashFloats(poses);
    if (const char* out = std::getenv("NUDGE_PHYSICS_HASH_OUT")) {
        std::ofstream(out) << hash;
        return;
    }
    nudge::test::TempDir dir;
    std::string file = dir.File("physics_hash.txt");
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        GTEST_SKIP() << "this platform cannot start a second process";
    std::string cmd = "NUDGE_PHYSICS_HASH_OUT='" + file + "' '" + self +
                      "' --gtest_filter=SceneDeterminism.AnotherProcessGetsTheSameBits > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    uint64_t other = 0;
    std::ifstream(file) >> other;
    EXPECT_EQ(other, hash);
}

// --- a scene or level started after another ------------------------------------------------

SceneObject* StaticBox(Engine& e, const char* name, Vec2 at, float degrees, Vec2 size, SceneObject* parent) {
    SceneObject* o = e.CreateObject(name, parent);
    o->SetPosition(Vec3(at));
    o->SetRotation(degrees);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

// A tumble of mixed shapes onto a ramp and a floor: contacts come and go in an order that any
// change in Box2D's pair order or in the step timing turns into different positions.
std::vector<Handle<RigidBody2D>> BuildTumble(Engine& e, SceneObject* parent) {
    StaticBox(e, "floor", {0.0f, -0.5f}, 0.0f, {12.0f, 1.0f}, parent);
    StaticBox(e, "ramp", {-1.5f, 2.0f}, -20.0f, {4.0f, 0.2f}, parent);
    std::vector<Handle<RigidBody2D>> bodies;
    for (int i = 0; i < 14; ++i) {
        SceneObject* o = e.CreateObject("piece", parent);
        o->SetPosition(Vec3(Vec2{-2.6f + 0.37f * float(i % 7), 3.5f + 0.6f * float(i / 7)}));
        auto* rb = o->AddComponent<RigidBody2D>();
        if (i % 2 == 0)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.16f);
        else
            o->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.24f});
        bodies.push_back(rb);
    }
    return bodies;
}

std::vector<float> PosesOf(const std::vector<Handle<RigidBody2D>>& bodies) {
    std::vector<float> out;
    for (const auto& h : bodies)
        if (RigidBody2D* rb = h.Get()) {
            out.push_back(rb->Position().x);
            out.push_back(rb->Position().y);
            out.push_back(rb->Rotation());
        }
    return out;
}

// What ran before the tumble: how many crates, for how many 60 Hz frames (steps are 0.02 s, so 1
// or 61 frames leave part of a step over); whether the tumble came by a scene load or, as a level
// does, replaced the crates within the scene (a wall of the scene stays); whether a crate stays
// across the scene load.
struct EarlierPlay {
    const char* name;
    int crates;
    int frames;
    bool sameScene;
    bool keepOne;
};

class PlayAfterAnotherTest : public ::testing::TestWithParam<EarlierPlay> {};

// The tumble's poses every 10 frames for 150 frames after it started (while it falls and as it
// settles), in an engine that ran something else first (or nothing: the tumble's scene loaded at
// once).
std::vector<float> TumbleAfter(const EarlierPlay* before) {
    Time::Reset();
    Engine e;
    e.AddSystem(std::make_unique<PhysicsWorld>());
    std::vector<Handle<RigidBody2D>> bodies;
    Handle<RigidBody2D> kept;
    Handle<SceneObject> crates;
    auto wall = [](Engine& en) { StaticBox(en, "wall", {6.5f, 3.0f}, 0.0f, {0.3f, 8.0f}, nullptr); };
    e.RegisterScene(0, "crates", [&](Engine& en) {
        wall(en);
        SceneObject* root = en.CreateObject("crates");
        crates = root;
        for (int i = 0; i < before->crates; ++i) {
            SceneObject* o = en.CreateObject("crate", root);
            o->SetPosition(Vec3(Vec2{-3.0f + 0.5f * float(i % 12), 1.0f + 0.5f * float(i / 12)}));
            RigidBody2D* rb = o->AddComponent<RigidBody2D>();
            o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
            if (before->keepOne && i == 0) {
                // Still in the air at the load, far from the tumble.
                o->SetParent(nullptr);
                o->SetPosition({5.0f, 12.0f, 0.0f});
                o->DontDestroyOnLoad();
                kept = rb;
            }
        }
        StaticBox(en, "crate floor", {0.0f, -0.5f}, 0.0f, {12.0f, 1.0f}, root);
    });
    e.RegisterScene(1, "tumble", [&](Engine& en) {
        wall(en);
        bodies = BuildTumble(en, nullptr);
    });
    if (!before) {
        e.LoadSceneNow(1);
    } else {
        e.LoadSceneNow(0);
        e.RunFrames(before->frames, 1.0 / 60.0);
        if (before->sameScene) {
            // As a level goes: switched off now, destroyed at the end of the frame.
            crates->SetActive(false);
            crates->Destroy();
            e.RestartPlay();
            bodies = BuildTumble(e, nullptr);
        } else {
            e.LoadScene(1);
            e.RunFrames(1, 1.0 / 60.0); // the load happens at the end of this frame
        }
    }
    EXPECT_EQ(bodies.size(), 14u);
    const float keptY = kept ? kept->Position().y : 0.0f;
    std::vector<float> poses;
    for (int i = 0; i < 15; ++i) {
        e.RunFrames(10, 1.0 / 60.0);
        std::vector<float> now = PosesOf(bodies);
        poses.insert(poses.end(), now.begin(), now.end());
    }
    if (kept) {
        EXPECT_TRUE(kept.Get() != nullptr) << "the crate kept across the load is still there";
        if (RigidBody2D* rb = kept.Get()) EXPECT_LT(rb->Position().y, keptY - 1.0f) << "and still falls";
    }
    return poses;
}

TEST_P(PlayAfterAnotherTest, StepsBitForBitAsInAFreshEngine) {
    const std::vector<float> fresh = TumbleAfter(nullptr);
    const std::vector<float> later = TumbleAfter(&GetParam());
    ASSERT_EQ(fresh.size(), later.size());
    // A crate kept across the load shares the world with the tumble: no promise then, only that
    // it plays on (checked in TumbleAfter).
    if (!GetParam().keepOne)
        EXPECT_EQ(testsupport::HashFloats(fresh), testsupport::HashFloats(later))
            << "the tumble moves differently after something else was played";
}

INSTANTIATE_TEST_SUITE_P(Physics, PlayAfterAnotherTest,
                         ::testing::Values(EarlierPlay{"SceneAfterAFrameWithoutBodies", 0, 1, false, false},
                                           EarlierPlay{"SceneAfterCratesForWholeSteps", 40, 90, false, false},
                                           EarlierPlay{"SceneAfterCratesForPartOfAStep", 40, 61, false, false},
                                           EarlierPlay{"LevelAfterCratesForPartOfAStep", 40, 61, true, false},
                                           EarlierPlay{"SceneAfterCratesOneKeptAcrossTheLoad", 40, 61, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Physics, SceneTest,
                         ::testing::Values(PhysicsScene::Water, PhysicsScene::SoftRing, PhysicsScene::Pile),
                         [](const auto& info) { return std::string(testsupport::SceneCode(info.param)); });

} // namespace
} // namespace nudge::test
