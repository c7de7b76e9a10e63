#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace nudge;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string tag;
    bool spawnChildOnStart = false;
    void OnCreate() override { g_calls.push_back(tag + ".create"); }
    void OnEnable() override { g_calls.push_back(tag + ".enable"); }
    void OnStart() override {
        g_calls.push_back(tag + ".start");
        if (spawnChildOnStart) {
            GetEngine().BeginLifecycleBatch();
            auto* o = GetEngine().CreateObject("spawned");
            o->AddComponent<Recorder>()->tag = "spawned";
            GetEngine().EndLifecycleBatch();
        }
    }
    void OnUpdate() override { g_calls.push_back(tag + ".update"); }
    void OnFixedUpdate() override { g_calls.push_back(tag + ".fixed"); }
    void OnLateUpdate() override { g_calls.push_back(tag + ".late"); }
    void OnDisable() override { g_calls.push_back(tag + ".disable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".destroy"); }
    void OnQuit() override { g_calls.push_back(tag + ".quit"); }
};

Recorder* AddRecorder(SceneObject* o, const std::string& tag) {
    auto* r = o->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, BatchRunsEveryCreationBeforeAnyStartAndFrameOrderHolds) {
    engine.BeginLifecycleBatch();
    auto* a = engine.CreateObject("a");
    auto* b = engine.CreateObject("b", a);
    AddRecorder(a, "a");
    AddRecorder(b, "b");
    EXPECT_TRUE(g_calls.empty()) << "no lifecycle call while the batch is open";
    engine.EndLifecycleBatch();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    g_calls.clear();
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                                 "a.late", "b.late"}));
}

TEST_F(LifecycleTest, DeactivationCascadesAndInactiveGetsNoUpdates) {
    auto* parent = engine.CreateObject("p");
    auto* child = engine.CreateObject("c", parent);
    AddRecorder(child, "c");
    engine.Frame(0.01);
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable"}));
    g_calls.clear();
    engine.Frame(0.01);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable"})) << "creation runs once in a life";
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    auto* o = engine.CreateObject("o");
    o->SetActive(false);
    AddRecorder(o, "o");
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.create", "o.enable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledOrUpdated) {
    auto* o = engine.CreateObject("o");
    engine.BeginLifecycleBatch();
    auto* r = AddRecorder(o, "r");
    r->SetEnabled(false);
    engine.EndLifecycleBatch();
    engine.Frame(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create"}));
    g_calls.clear();
    r->SetEnabled(true);
    engine.Frame(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, EnabledAndDisabledBeforeItsFirstFrameGetsNoStartUntilEnabledAgain) {
    auto* o = engine.CreateObject("o");
    engine.BeginLifecycleBatch();
    auto* r = AddRecorder(o, "r");
    engine.EndLifecycleBatch();
    r->SetEnabled(false);
    engine.Frame(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
    g_calls.clear();
    r->SetEnabled(true);
    engine.Frame(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameWithDisableThenDestroy) {
    auto* o = engine.CreateObject("o");
    AddRecorder(o, "o");
    engine.Frame(0.005);
    g_calls.clear();
    Handle<SceneObject> h(o);
    o->Destroy();
    EXPECT_TRUE(h) << "still alive until the end of the frame";
    engine.Frame(0.005);
    EXPECT_FALSE(h);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.update", "o.late", "o.disable", "o.destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto* o = engine.CreateObject("o");
    Handle<SceneObject> h(o);
    o->Destroy(0.5f);
    engine.RunFrames(20, 0.02);
    EXPECT_TRUE(h);
    engine.RunFrames(10, 0.02);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, StartsOfObjectsCreatedInStartRunInTheSameFrame) {
    engine.BeginLifecycleBatch();
    auto* o = engine.CreateObject("o");
    AddRecorder(o, "o")->spawnChildOnStart = true;
    engine.EndLifecycleBatch();
    engine.Frame(0.005);
    ASSERT_GE(g_calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 6),
              (std::vector<std::string>{"o.create", "o.enable", "o.start", "spawned.create", "spawned.enable",
                                        "spawned.start"}));
}

TEST_F(LifecycleTest, QuitCallsQuitThenDestroysEverything) {
    auto* o = engine.CreateObject("o");
    AddRecorder(o, "o");
    engine.Frame(0.01);
    g_calls.clear();
    engine.Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.quit", "o.disable", "o.destroy"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndTheCap) {
    auto* o = engine.CreateObject("o");
    AddRecorder(o, "o");
    engine.Frame(0.05); // 2 steps of 0.02, 0.01 left over
    engine.Frame(0.01); // accumulates to 0.02: one more
    int fixed = 0;
    for (auto& c : g_calls) fixed += c == "o.fixed";
    EXPECT_EQ(fixed, 3);
    g_calls.clear();
    engine.SetMaxFixedStepsPerFrame(4);
    engine.Frame(1.0);
    fixed = 0;
    for (auto& c : g_calls) fixed += c == "o.fixed";
    EXPECT_EQ(fixed, 4);
}

TEST_F(LifecycleTest, ComponentLookupAcrossTheTree) {
    auto* root = engine.CreateObject("root");
    auto* mid = engine.CreateObject("mid", root);
    auto* leaf = engine.CreateObject("leaf", mid);
    auto* r = AddRecorder(mid, "mid");
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(engine.FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindFirst<Recorder>(true), r);
    mid->SetActive(true);
    EXPECT_EQ(engine.FindFirst<Recorder>(), r);
    EXPECT_EQ(engine.Find("root/mid/leaf"), leaf);
    EXPECT_EQ(engine.Find("leaf"), leaf);
}

} // namespace
