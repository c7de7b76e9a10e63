#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace nudge;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldFromLocalThroughRotatedScaledParent) {
    Engine engine;
    auto* p = engine.CreateObject("p");
    p->SetLocalPosition({1, 2, 0});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    auto* c = engine.CreateObject("c", p);
    c->SetLocalPosition({1, 0, -1});
    ExpectNear(c->Position(), {1, 4, -1});
    EXPECT_NEAR(c->Rotation(), 90, 1e-4f);
    ExpectNear(p->InverseTransformPoint(c->Position()), c->LocalPosition());
    c->SetPosition({0, 0, 0});
    ExpectNear(c->Position(), {0, 0, 0});
    EXPECT_NEAR(c->Up().x, -1, 1e-5f);
    c->SetUp({1, 0});
    EXPECT_NEAR(c->Rotation(), -90, 1e-4f);
}

TEST(TransformTest, ReparentKeepsWorldPoseOrLocal) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalRotation(30);
    auto* b = engine.CreateObject("b");
    b->SetLocalPosition({1, 1, 0});
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 1, 0});
    EXPECT_NEAR(b->Rotation(), 0, 1e-4f);
    auto* c = engine.CreateObject("c");
    c->SetLocalPosition({1, 0, 0});
    c->SetParent(a, false);
    ExpectNear(c->LocalPosition(), {1, 0, 0});
    EXPECT_EQ(a->ChildCount(), 2u);
    b->SetParent(nullptr);
    EXPECT_EQ(a->ChildCount(), 1u);
    ExpectNear(b->Position(), {1, 1, 0});
    EXPECT_GT(b->TransformVersion(), 0u);
}

TEST(TransformTest, ReparentUnderInactiveParentDeactivates) {
    Engine engine;
    auto* off = engine.CreateObject("off");
    off->SetActive(false);
    auto* o = engine.CreateObject("o");
    o->SetParent(off);
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_FALSE(off->IsDescendantOf(o));
    off->SetParent(o); // would be a cycle: refused
    EXPECT_EQ(off->Parent(), nullptr);
}

} // namespace
