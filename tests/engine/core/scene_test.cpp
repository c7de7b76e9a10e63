#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace nudge;

namespace {

struct Counter : Behaviour {
    static inline int created = 0, destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

TEST(SceneTest, LoadByIndexAtEndOfFrameKeepsPersistentObjects) {
    Engine engine;
    Counter::created = Counter::destroyed = 0;
    engine.RegisterScene(0, "loading", [](Engine& e) {
        auto* keep = e.CreateObject("keep");
        keep->AddComponent<Counter>();
        keep->DontDestroyOnLoad();
        e.CreateObject("temp")->AddComponent<Counter>();
    });
    engine.RegisterScene(1, "game", [](Engine& e) { e.CreateObject("game")->AddComponent<Counter>(); });
    engine.LoadSceneNow(0);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_EQ(Counter::created, 2);
    Handle<SceneObject> temp(engine.Find("temp"));
    engine.LoadScene(1);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0) << "takes effect at the end of the frame";
    engine.Frame(0.01);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_FALSE(temp);
    EXPECT_NE(engine.Find("keep"), nullptr);
    EXPECT_NE(engine.Find("game"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
    engine.LoadScene(1); // reload the active scene
    engine.Frame(0.01);
    EXPECT_EQ(Counter::destroyed, 2);
    EXPECT_EQ(engine.SceneName(1), "game");
}

} // namespace
