// The object pool: spawn at a pose under a parent, return now or after a delay, reuse of the
// same object (handles stay valid) with its activation calls again, and destroyed objects.

#include <gtest/gtest.h>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/pool/object_pool.h"
#include "tests/engine/content/test_types.h"

namespace nudge::test {
namespace {

// Gives each test its own engine, an empty content library and the piece template. Door writes its
// calls through a static pointer into the fixture's log, so the tests can check which activation
// calls a spawn caused.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The root must be set before the load below, which names its file relative to it.
        ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/tests/engine/content/data");
        ContentLibrary::Clear();
        Door::log = &log;
        piece = TemplateRef::Load("templates/piece.json");
        ASSERT_TRUE(piece);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so log goes before engine. The pointer is
        // cleared first so that doors destroyed with the engine do not find a dead log.
        Door::log = nullptr;
        ContentLibrary::Clear();
        ContentAssets::SetRoot("");
    }
    Engine engine;
    std::vector<std::string> log;
    TemplateRef piece;
};

TEST_F(ObjectPoolTest, SpawnPlacesTheCopyAndReturnedObjectsAreReusedAsTheSameObject) {
    ObjectPool& pool = ObjectPool::Of(engine);
    // One engine has one pool: asking again gives the same instance.
    EXPECT_EQ(&ObjectPool::Of(engine), &pool);
    SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({100, 0, 0});
    SceneObject* a = pool.Spawn(piece, {3, 4, 0}, 45, parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), parent);
    // The pose is in world space: x is 3 although the parent stands at 100.
    EXPECT_NEAR(a->Position().x, 3, 1e-4);
    EXPECT_NEAR(a->Position().y, 4, 1e-4);
    EXPECT_NEAR(a->Rotation(), 45, 1e-4);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_TRUE(pool.IsPooled(a));
    Handle<SceneObject> handle(a);
    Door* knob = a->FindChild("Knob")->GetComponent<Door>();
    // A marker value, used after the respawn to show that component state survives the pool.
    knob->openCount = 5;

    // Drops the calls from creation, so that the log holds only what the return and the respawn
    // add.
    log.clear();
    pool.Return(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(pool.IsIdle(a));
    EXPECT_EQ(pool.IdleCount(), 1u);
    pool.Return(a); // twice: nothing more
    // Were the object listed twice, two later spawns could hand out the same object.
    EXPECT_EQ(pool.IdleCount(), 1u);

    SceneObject* b = pool.Spawn(piece, {-1, 0, 0}, 0, nullptr);
    EXPECT_EQ(b, a);
    EXPECT_EQ(handle.Get(), b); // the handle still reads the same object
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_NEAR(b->Position().x, -1, 1e-4);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(b->FindChild("Knob")->GetComponent<Door>()->openCount, 5); // state is kept
    EXPECT_EQ(log, (std::vector<std::string>{"Knob.OnEnable"}));         // activation again, no creation
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The only copy is in use again, so the pool has to create another.
    SceneObject* c = pool.Spawn(piece, {}, 0);
    EXPECT_NE(c, b); // nothing idle: a new copy
}

TEST_F(ObjectPoolTest, DelayedReturnsHappenAfterGameTimeAndStaleOnesAreDropped) {
    ObjectPool& pool = ObjectPool::Of(engine);
    SceneObject* a = pool.Spawn(piece, {}, 0);
    pool.Return(a, 0.1f);
    // 3 frames of 0.02 s make 0.06 s, short of the 0.1 s delay; the 5 frames below bring it to
    // 0.16 s.
    engine.RunFrames(3, 0.02);
    EXPECT_TRUE(a->ActiveSelf());
    engine.RunFrames(5, 0.02);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(pool.IsIdle(a));

    // A delayed return asked for before a return and respawn does not take the new spawn back.
    SceneObject* b = pool.Spawn(piece, {}, 0);
    ASSERT_EQ(b, a);
    pool.Return(b, 0.1f);
    // The immediate return ends this use of the object, so the delayed request made just before
    // must no longer count for the next one.
    pool.Return(b);
    SceneObject* again = pool.Spawn(piece, {}, 0);
    ASSERT_EQ(again, b);
    // 0.2 s is well past the delay, so a request that was still alive would have switched the
    // object off.
    engine.RunFrames(10, 0.02);
    EXPECT_TRUE(again->ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyedIdleObjectsAreNotReusedAndForeignObjectsAreDestroyed) {
    ObjectPool& pool = ObjectPool::Of(engine);
    SceneObject* parent = engine.CreateObject("Level");
    SceneObject* a = pool.Spawn(piece, {}, 0, parent);
    // A returned object stays under the parent it was spawned with, so it is exposed to that
    // parent's destruction.
    pool.Return(a);
    parent->Destroy(); // the idle copy goes with its parent
    // Destruction completes during a frame; after it the pool must no longer count the dead copy
    // as idle.
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(pool.IdleCount(), 0u);
    SceneObject* b = pool.Spawn(piece, {}, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());

    SceneObject* stranger = engine.CreateObject("Stranger");
    Handle<SceneObject> h(stranger);
    // An object the pool did not spawn is not kept for reuse. It is marked as destroying at once,
    // and its handle reads as none after the next frame.
    pool.Return(stranger);
    EXPECT_TRUE(stranger->IsDestroying());
    engine.RunFrames(1, 0.02);
    EXPECT_TRUE(h.IsNone());
}

TEST_F(ObjectPoolTest, LiveOriginalsAndLocalSpawnsAreCopiedToo) {
    ObjectPool& pool = ObjectPool::Of(engine);
    SceneObject* original = engine.CreateObject("Log");
    original->AddComponent<Door>()->label = "log";
    SceneObject* copy = pool.Spawn(*original, {2, 0, 0}, 10);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->GetComponent<Door>()->label, "log");
    pool.Return(copy);
    // Copies of a live object are reused per original, just like those of a template.
    EXPECT_EQ(pool.Spawn(*original, {}, 0), copy);

    SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({50, 0, 0});
    SceneObject* local = pool.SpawnLocal(piece, parent);
    EXPECT_EQ(local->Parent(), parent);
    // Unlike Spawn, no world pose is given: local (0, 0, 0) under this parent means world x = 50.
    EXPECT_EQ(local->LocalPosition(), (Vec3{0, 0, 0}));
    // Moved away on purpose, so that the check after the respawn proves the local position was set
    // again and not merely left unchanged.
    local->SetLocalPosition({9, 9, 0});
    pool.Return(local);
    EXPECT_EQ(pool.SpawnLocal(piece, parent), local);
    EXPECT_EQ(local->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(local->ActiveInHierarchy());
}

} // namespace
} // namespace nudge::test
