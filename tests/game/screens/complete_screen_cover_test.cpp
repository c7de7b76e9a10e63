// The level-complete screen's opaque panel covers the middle of the screen: the world, the
// confetti and the dim under it are left undrawn there. The finished picture must be the same,
// byte for byte, as with everything drawn: the real game scene over real levels, frame by frame
// while the confetti falls through the panel's edges and the buttons sit on top of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_setup.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/screens/ui_controller.h"
#include "tests/support/surface_compare.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using vandrel::tools::GlobalPrefs;

struct CompleteScreenCover : ::testing::Test {
    nudge::ScopedPrefs prefs;
    void SetUp() override {
        game::RegisterAllContentTypes();
        nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
        nudge::Screen::Reset();
        nudge::Time::Reset();
    }
    void TearDown() override {
        game::EventManager::SetObserver(nullptr);
        nudge::ContentAssets::SetRoot("");
        nudge::Time::Reset();
    }
};

TEST_F(CompleteScreenCover, ThePanelHidesTheWorldUnderItWithoutChangingAPixel) {
    // Levels with different worlds behind the panel (hills and sun, props, turned pictures).
    for (int level : {0, 4, 11, 18}) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        GlobalPrefs::SetCompletedLevels(level);
        GlobalPrefs::SetCurrentLevel(level);
        auto device = nudge::RenderDevice::CreateOffscreen(540, 960);
        ASSERT_NE(device, nullptr);
        {
            nudge::Engine engine;
            engine.AddSystem(std::make_unique<nudge::TweenSystem>());
            engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
            auto* render = engine.AddSystem(std::make_unique<nudge::RenderSystem>(engine, *device));
            nudge::UiSetup::Install(engine, render, nullptr);
            bool loaded = false, completed = false;
            game::EventManager::SetObserver([&](std::string_view event, const nlohmann::json&) {
                loaded = loaded || event == "OnLevelLoaded";
                completed = completed || event == "OnLevelComplete";
            });
            nudge::LoadResult scene = nudge::ContentLoader::LoadFile("scenes/game.json");
            ASSERT_TRUE(scene.Ok()) << (scene.errors.empty() ? "" : scene.errors.front());
            nudge::InstantiateScene(*scene.content);
            // A returning player starts on the home screen: play.
            engine.RunFrames(10, 1.0 / 60.0);
            auto* ui = engine.FindFirst<game::UIController>(true);
            ASSERT_NE(ui, nullptr);
            if (!loaded) ui->PlayLevelStartSequence();
            for (int i = 0; i < 120 && !loaded; ++i) engine.Frame(1.0 / 60.0);
            ASSERT_TRUE(loaded);
            engine.RunFrames(30, 1.0 / 60.0);
            game::EventManager::DoFireLevelComplete();
            ASSERT_TRUE(completed);
            // The panel shows a quarter of a second later; the confetti falls for seconds.
            const int coversBefore = device->CoversBegun();
            for (int frame = 1; frame <= 75; ++frame) {
                engine.Frame(1.0 / 60.0);
                if (frame % 6 != 0) continue;
                SDL_Surface* withCover = device->ReadPixels();
                ASSERT_NE(withCover, nullptr);
                // The same state drawn again with everything drawn.
                device->AllowCovers(false);
                render->RenderNow();
                device->AllowCovers(true);
                SDL_Surface* whole = device->ReadPixels();
                ASSERT_NE(whole, nullptr);
                EXPECT_EQ(nudge::test::DifferingRows(withCover, whole), 0)
                    << "frame " << frame << " after the completion";
                SDL_FreeSurface(withCover);
                SDL_FreeSurface(whole);
            }
            // The panel was up (and covered the world) for most of those frames.
            EXPECT_GT(device->CoversBegun() - coversBefore, 40);
        }
    }
}

} // namespace
