// The shared scenarios: our layer is deterministic run to run and follows raw Box2D.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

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

INSTANTIATE_TEST_SUITE_P(Physics, SceneTest,
                         ::testing::Values(PhysicsScene::Water, PhysicsScene::SoftRing, PhysicsScene::Pile),
                         [](const auto& info) { return std::string(testsupport::SceneCode(info.param)); });

} // namespace
} // namespace nudge::test
