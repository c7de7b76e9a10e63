#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/scoped_prefs.h"
#include "game/core/scene_load_on_start.h"
#include "tools/global_prefs/global_prefs.h"

using vandrel::tools::GlobalPrefs;

namespace {

// The loading scene moves the first rate prompt to level number 5 (stored 4) unless the stored
// schedule is already past it, then goes on to the game scene.
TEST(SceneLoadOnStartTest, AdjustsTheRateStartAndLoadsTheNextScene) {
    struct Case {
        int storedRateLevel;
        int expected;
    };
    for (Case c : {Case{0, 4}, Case{3, 4}, Case{4, 4}, Case{9, 9}}) {
        nudge::ScopedPrefs prefs;
        GlobalPrefs::SetRateLevel(c.storedRateLevel);
        nudge::Engine engine;
        bool gameLoaded = false;
        engine.RegisterScene(
            0, "loading", [](nudge::Engine& e) { e.CreateObject("loader")->AddComponent<game::SceneLoadOnStart>(); });
        engine.RegisterScene(1, "game", [&](nudge::Engine&) { gameLoaded = true; });
        engine.LoadSceneNow(0);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(GlobalPrefs::RateLevel(), c.expected) << "stored " << c.storedRateLevel;
        EXPECT_TRUE(gameLoaded);
        EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    }
}

} // namespace
