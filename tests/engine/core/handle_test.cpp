#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace nudge;

namespace {

class Marker : public Behaviour {};

TEST(HandleTest, DefaultIsNoneAndDestroyedReadsNone) {
    Handle<SceneObject> none;
    EXPECT_FALSE(none);
    Engine engine;
    auto* o = engine.CreateObject("o");
    auto* m = o->AddComponent<Marker>();
    Handle<SceneObject> ho(o);
    Handle<Marker> hm(m);
    Handle<Component> hc = hm;
    EXPECT_EQ(ho.Get(), o);
    EXPECT_EQ(hc.Get(), m);
    o->DestroyImmediate();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hm);
    EXPECT_FALSE(hc);
}

TEST(HandleTest, ReusedSlotGetsANewGeneration) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    Handle<SceneObject> old(a);
    ObjectId oldId = a->Id();
    a->DestroyImmediate();
    auto* b = engine.CreateObject("b");
    EXPECT_EQ(b->Id().index, oldId.index) << "the freed slot is reused";
    EXPECT_NE(b->Id().generation, oldId.generation);
    EXPECT_FALSE(old);
}

TEST(HandleTest, DestroyingAComponentAloneLeavesTheObject) {
    Engine engine;
    auto* o = engine.CreateObject("o");
    Handle<Marker> hm(o->AddComponent<Marker>());
    hm->Destroy();
    EXPECT_NE(o->GetComponent<Marker>(), nullptr) << "gone at the end of the frame";
    engine.Frame(0.01);
    EXPECT_FALSE(hm);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
}

TEST(HandleTest, FromObjectChecksTheType) {
    Engine engine;
    auto* o = engine.CreateObject("o");
    auto* m = o->AddComponent<Marker>();
    EXPECT_EQ(Handle<Marker>::FromObject(m).Get(), m);
    EXPECT_FALSE(Handle<Marker>::FromObject(o));
}

TEST(HandleTest, EngineTeardownLeavesNoLiveObjects) {
    size_t before = ObjectRegistry::LiveCount();
    Handle<SceneObject> h;
    {
        Engine engine;
        auto* o = engine.CreateObject("o");
        engine.CreateObject("child", o)->AddComponent<Marker>();
        h = o;
        engine.Frame(0.01);
    }
    EXPECT_FALSE(h);
    EXPECT_EQ(ObjectRegistry::LiveCount(), before);
}

} // namespace
