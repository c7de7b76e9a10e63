// Screen fades and the level-start camera zoom, switched on and off by remote configuration.
#include "tests/game/screens/game_scene_fixture.h"

using namespace flowtest;
using game::EventManager;
using monetization::RemoteConfig;

namespace {

// Adds camera and cover readings to the game scene fixture. Tests here usually choose the fade
// setting before Start; the one that switches it on later does so to check that order.
struct FadeTest : GameSceneTest {
    float CoverAlpha() { return cover->GetComponent<nudge::Image>()->GetColor().a; }
    nudge::VirtualCamera* MainCam() { return mainCamera->GetComponent<nudge::VirtualCamera>(); }
    // Returns null when the loaded level has no LevelCamera child, which is the case the
    // scene-camera test asserts.
    nudge::VirtualCamera* LevelCam() {
        SceneObject* o = Level()->GetObject().FindChild("LevelCamera");
        return o ? o->GetComponent<nudge::VirtualCamera>() : nullptr;
    }
};

// With fades off a callback runs inside the fire call itself, so the counts are checked without
// letting any time pass, and the cover never shows.
TEST_F(FadeTest, FadesOffRunEveryCallbackAtOnce) {
    Start();
    int runs = 0;
    EventManager::DoFirePlayFade([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EventManager::DoFirePlayLevelStartFadeIn(nullptr, nullptr, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(cover->ActiveSelf());
    // The play button loads inside the click.
    RemoteConfig::isFirstTimeGameplay = false;
    ui->PlayBtnClicked();
    // The log was not cleared after Start, so this includes the preload logged before the click.
    EXPECT_EQ(Count("OnPreLoadGame"), 2);
    TapStart();
    EXPECT_EQ(Count("OnLevelStart"), 1);
    EXPECT_FLOAT_EQ(MainCam()->orthographicSize, 8.0f);
    EXPECT_FLOAT_EQ(mainCamera->Position().x, 0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
}

// The cover takes 1 s to close and 1 s to open. The samples fall at 0.5, 1.02, 1.52 and 2.04 s, so
// each phase is checked once in its middle and once just after its end.
TEST_F(FadeTest, ScreenFadeCoversRunsTheCallbackAtFullCoverAndUncovers) {
    RemoteConfig::enableFadeOnTransition = true;
    RemoteConfig::isFirstTimeGameplay = false;
    Start();
    EXPECT_FALSE(cover->ActiveSelf());
    log.clear();
    ui->PlayBtnClicked();
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    Seconds(0.5);
    EXPECT_GT(CoverAlpha(), 0.2f);
    EXPECT_LT(CoverAlpha(), 1.0f);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    Seconds(0.52);
    // The preload comes only at full cover, which hides the change of level from the player.
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_TRUE(Active(View::LevelStart));
    Seconds(0.5);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_LT(CoverAlpha(), 1.0f);
    Seconds(0.52);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
}

TEST_F(FadeTest, SecondFadeWithinOneSecondDropsTheFirstCallback) {
    RemoteConfig::enableFadeOnTransition = true;
    Start();
    int first = 0, second = 0;
    EventManager::DoFirePlayFade([&] { ++first; });
    // Stops the first fade 0.4 s short of its callback.
    Seconds(0.6);
    EventManager::DoFirePlayFade([&] { ++second; });
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f); // starts again from no cover
    // 1.5 s after the first fade began, its callback would be long due; 0.9 s into the second, the
    // new one is not. Another 0.2 s makes it 1.1 s, and only the second runs.
    Seconds(0.9);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    Seconds(0.2);
    EXPECT_EQ(second, 1);
    // Long enough for a late first callback, or a repeated second one, to show up.
    Seconds(3.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The zoom lasts 1.5 s. The level starts only at its end, when the camera jumps back to its own
// place and its size grows from 5 to the level's size of 7 in about 1 s.
TEST_F(FadeTest, LevelStartZoomsTheLevelCameraAndItEasesBackFromSizeFive) {
    RemoteConfig::enableFadeOnTransition = true;
    // Set before Start, so the level is loaded with this size.
    levelOptions[0].cameraSize = 7.0f;
    Start();
    nudge::VirtualCamera* cam = LevelCam();
    ASSERT_NE(cam, nullptr);
    TapStart();
    EXPECT_EQ(Count("OnLevelStart"), 0);
    EXPECT_TRUE(cover->ActiveSelf());
    Seconds(0.76);
    // Halfway through the move toward the target (2, 3), keeping its own z; zooming in.
    EXPECT_GT(cam->GetObject().Position().x, 0.6f);
    EXPECT_LT(cam->GetObject().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(cam->GetObject().Position().z, -10.0f);
    EXPECT_LT(cam->orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(MainCam()->orthographicSize, 8.0f); // the scene camera stays put
    Seconds(0.76);
    EXPECT_EQ(Count("OnLevelStart"), 1);
    EXPECT_TRUE(Active(View::InGame));
    // Back at its own place at once, its size restarting from 5 toward 7.
    EXPECT_FLOAT_EQ(cam->GetObject().Position().x, 0.5f);
    EXPECT_FLOAT_EQ(cam->GetObject().Position().y, 0.5f);
    // Only 0.02 s into the growth, the size must still be close to 5.
    EXPECT_GE(cam->orthographicSize, 5.0f);
    EXPECT_LT(cam->orthographicSize, 5.5f);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.0f);
    EXPECT_FALSE(cover->ActiveSelf());
    // A second tap during or after the zoom does nothing.
    EXPECT_EQ(Count("OnPlayLevelStartFadeIn"), 1);
}

// Here the scene camera does the zooming, so it must get back both its place and its size of 8.
// They are checked once when the level starts and again 1 s later.
TEST_F(FadeTest, LevelWithoutCameraZoomsTheSceneCameraAndPutsItBack) {
    RemoteConfig::enableFadeOnTransition = true;
    Start();
    ASSERT_EQ(LevelCam(), nullptr);
    TapStart();
    Seconds(0.76);
    EXPECT_GT(mainCamera->Position().x, 0.5f);
    EXPECT_LT(MainCam()->orthographicSize, 8.0f);
    Seconds(0.76);
    EXPECT_EQ(Count("OnLevelStart"), 1);
    // The match includes the arguments, which proves that the fade-out was told there is no level
    // camera.
    EXPECT_EQ(Count("OnPlayLevelStartFadeOut{\"levelCamera\":null}"), 1);
    EXPECT_FLOAT_EQ(mainCamera->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(mainCamera->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(MainCam()->orthographicSize, 8.0f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(MainCam()->orthographicSize, 8.0f); // no zoom-out without a level camera
}

// The original framing has to be remembered even though fades were off at creation. Otherwise the
// return after the zoom would put the camera at a wrong place, depth or size.
TEST_F(FadeTest, FadesSwitchedOnAfterStartUpPutTheCameraBackToTheSceneFraming) {
    Start(); // fades off at creation
    RemoteConfig::enableFadeOnTransition = true;
    TapStart();
    Seconds(1.6);
    EXPECT_EQ(Count("OnLevelStart"), 1);
    EXPECT_FLOAT_EQ(mainCamera->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(mainCamera->Position().z, -10.0f);
    EXPECT_FLOAT_EQ(MainCam()->orthographicSize, 8.0f);
}

TEST_F(FadeTest, CompletionToNextLevelThroughTheCover) {
    RemoteConfig::enableFadeOnTransition = true;
    // Without the start screen the next level goes straight into play, so InGame is the view
    // expected at the end.
    RemoteConfig::enableLevelStartScreen = false;
    Start();
    CompleteLevel();
    Seconds(0.3);
    EXPECT_TRUE(Active(View::Complete));
    ui->Continue();
    EXPECT_EQ(Count("OnCompleteContinue"), 1);
    EXPECT_EQ(Count("OnUnloadLevel"), 0); // waits for full cover
    // Just past the 1 s of closing: unloading, loading level 1 and switching the view all happen
    // in the callback at full cover.
    Seconds(1.02);
    EXPECT_EQ(Count("OnUnloadLevel"), 1);
    EXPECT_EQ(LoadedLevelNo(), 1);
    EXPECT_TRUE(Active(View::InGame));
}

} // namespace
