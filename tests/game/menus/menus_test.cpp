// The small screens: settings switches and the privacy link, the rate prompt's star rules, the
// HUD's level label, the main menu's bus events and the timed loading bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "game/menus/game_rate_system.h"
#include "game/menus/gameplay_hud_view.h"
#include "game/menus/loading_screen.h"
#include "game/menus/main_menu.h"
#include "game/menus/settings_view.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using game::GameRateSystem;
using game::SettingsView;
using nudge::SceneObject;
using vandrel::tools::GlobalPrefs;

// Fixture whose SetUp hooks the sound controller and the device's URL opener, so tests can assert
// on sounds and urls, while Seconds drives the engine by hand. prefs is declared before engine, so
// it is destroyed after it and still stands while the engine shuts down.
struct MenusTest : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    std::vector<std::string> sounds;
    std::vector<std::string> urls;

    // Both hooks capture this and are set through static calls, so TearDown has to clear them
    // before the fixture goes away. The opener returns true to tell its caller that the link
    // opened.
    void SetUp() override {
        engine.AddSystem(std::make_unique<nudge::TweenSystem>());
        game::SoundsController::SetRecorder([this](std::string_view c) { sounds.emplace_back(c); });
        nudge::Device::SetUrlOpener([this](const std::string& u) {
            urls.push_back(u);
            return true;
        });
    }
    // The event observer is cleared here too, though one test sets it: its lambda refers to a
    // vector local to that test, which is already gone, while the engine is destroyed only after
    // this runs.
    void TearDown() override {
        game::SoundsController::SetRecorder(nullptr);
        nudge::Device::SetUrlOpener(nullptr);
        game::EventManager::SetObserver(nullptr);
    }
    // Converts seconds to 60 Hz frames. Adding 0.5 rounds to the nearest count, since the cast
    // alone truncates: 0.9 s gives 54 frames and 0.2 s gives 12.
    void Seconds(double s) {
        for (int i = 0, n = int(s * 60.0 + 0.5); i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    nudge::Button* Button(const std::string& name, SceneObject* parent) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->AddComponent<nudge::Image>();
        return o->AddComponent<nudge::Button>();
    }
};

struct SettingsScene {
    SceneObject* root;
    SettingsView* view;
    nudge::Button *sound, *music, *haptic, *policy;
    // On and off pictures alternate: 0 and 1 for sound, 2 and 3 for music, 4 and 5 for haptics.
    // The tests index by this order.
    SceneObject* pictures[6];
};

SettingsScene MakeSettings(MenusTest& t) {
    SettingsScene s;
    s.root = t.engine.CreateObject("Setting");
    // Kept inactive while the fields are wired, so the view meets its buttons and pictures already
    // set when a test activates the root.
    s.root->SetActive(false);
    s.view = s.root->AddComponent<SettingsView>();
    s.sound = t.Button("Sound", s.root);
    s.music = t.Button("Music", s.root);
    s.haptic = t.Button("Haptic", s.root);
    s.policy = t.Button("Policy", s.root);
    for (int i = 0; i < 6; ++i) s.pictures[i] = t.engine.CreateObject("Picture " + std::to_string(i), s.root);
    s.view->btnSounds = s.sound;
    s.view->btnMusic = s.music;
    s.view->btnHaptics = s.haptic;
    s.view->btnPolicy = s.policy;
    s.view->soundOn = s.pictures[0], s.view->soundOff = s.pictures[1];
    s.view->musicOn = s.pictures[2], s.view->musicOff = s.pictures[3];
    s.view->hapticOn = s.pictures[4], s.view->hapticOff = s.pictures[5];
    s.view->privacyUrl = "https://example.com/privacy";
    return s;
}

TEST_F(MenusTest, SettingsShowTheStoredSwitchesAndFlipThem) {
    // Written before the scene is activated, because the view takes its switches from the store at
    // that moment.
    GlobalPrefs::SetMusic(0); // switched off in an earlier run
    SettingsScene s = MakeSettings(*this);
    s.root->SetActive(true);
    EXPECT_TRUE(s.view->soundToggle);
    EXPECT_FALSE(s.view->musicToggle);
    EXPECT_TRUE(s.pictures[0]->ActiveSelf());
    EXPECT_FALSE(s.pictures[1]->ActiveSelf());
    EXPECT_FALSE(s.pictures[2]->ActiveSelf()) << "music shows its off picture";
    EXPECT_TRUE(s.pictures[3]->ActiveSelf());

    s.music->Click();
    EXPECT_EQ(GlobalPrefs::Music(), 1);
    s.music->Click();
    EXPECT_EQ(GlobalPrefs::Music(), 0);
    // The whole list is compared, so order counts: the state changes before the music starts or
    // stops, and any further recorded call would fail the test.
    EXPECT_EQ(sounds, (std::vector<std::string>{"SetMusicSoundState(true)", "PlayMusicSound(BG_Music)",
                                                "SetMusicSoundState(false)", "StopMusicSound(0.500000)"}));
    // Emptied so the next comparison sees just the sound and haptic clicks. Its single expected
    // entry also shows that flipping haptics records no sound call.
    sounds.clear();
    s.sound->Click();
    s.haptic->Click();
    EXPECT_EQ(GlobalPrefs::Sound(), 0);
    EXPECT_EQ(GlobalPrefs::Haptics(), 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"SetSoundSfxState(false)"});
    EXPECT_FALSE(s.pictures[0]->ActiveSelf());
    EXPECT_TRUE(s.pictures[5]->ActiveSelf());

    s.policy->Click();
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.com/privacy"});
    // Closed, the overlay's buttons no longer reach it; reopened, it reads the store again.
    s.root->SetActive(false);
    // The sound click above left 0 in the store and the off picture showing. Changing the store
    // behind the closed view means the on picture can return only if reopening reads it again.
    GlobalPrefs::SetSound(1);
    // Music stands at 0 after its two clicks, so a click that still reached the closed view would
    // turn it to 1.
    s.music->Click();
    EXPECT_EQ(GlobalPrefs::Music(), 0);
    s.root->SetActive(true);
    EXPECT_TRUE(s.pictures[0]->ActiveSelf());
    // With an empty address the click must open nothing, so urls keeps its one earlier entry, and
    // the view must log the reason instead.
    s.view->privacyUrl.clear();
    nudge::LogCapture log;
    s.policy->Click();
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_TRUE(log.Contains("no privacy-policy address"));
}

struct RateScene {
    SceneObject* root;
    GameRateSystem* rate;
    std::vector<nudge::Button*> stars;
    nudge::Button* rateBtn;
    nudge::Text* msg;
};

RateScene MakeRate(MenusTest& t) {
    RateScene r;
    r.root = t.engine.CreateObject("Rate");
    r.root->SetActive(false);
    r.rate = r.root->AddComponent<GameRateSystem>();
    // Stars are added from left to right, so a star's position in btnStars is the zero-based
    // number that starCount is later compared with.
    for (int k = 0; k < 5; ++k) {
        r.stars.push_back(t.Button("Star " + std::to_string(k), r.root));
        r.rate->btnStars.push_back(r.stars.back());
    }
    r.rateBtn = t.Button("RateButton", r.root);
    r.msg = t.engine.CreateObject("Message", r.root)->AddComponent<nudge::Text>();
    r.rate->rateBtn = r.rateBtn;
    r.rate->txtMsg = r.msg;
    r.rate->spStarDefault = "empty";
    // Stars() compares against this exact sprite name, so the two have to change together.
    r.rate->spStarFilled = "filled";
    r.rate->msgDefault = "rate us";
    r.rate->msgTy = "thanks";
    return r;
}

// Draws the row as text, one character per star, so a click on star 2 reads "***..". It relies on
// the Image that Button() puts on the same object.
std::string Stars(const RateScene& r) {
    std::string s;
    for (nudge::Button* b : r.stars) s += b->GetObject().GetComponent<nudge::Image>()->Sprite() == "filled" ? '*' : '.';
    return s;
}

TEST_F(MenusTest, RatePromptStarRules) {
    struct Case {
        // Zero-based star indices, clicked in order.
        std::vector<int> clicks;
        std::string stars;
        // Whether pressing the rate button should open the store and record the rating.
        bool store;
    };
    // Index 2 fills three stars and stays below the store threshold, while index 3 fills four and
    // reaches it. In the last row the picture keeps five stars after star 1 is clicked, yet
    // starCount is 1 and the store stays shut: the last click decides, not the filled stars.
    const Case cases[] = {{{2}, "***..", false}, {{3}, "****.", true}, {{4}, "*****", true}, {{4, 1}, "*****", false}};
    for (const Case& c : cases) {
        // Two rows share the picture "*****", so the suffix tells them apart in a failure message.
        SCOPED_TRACE(c.stars + (c.store ? " store" : ""));
        // A store case leaves 7 behind, which would break the zero expected by a later case that
        // does not reach the store.
        GlobalPrefs::SetRated(0);
        urls.clear();
        RateScene r = MakeRate(*this);
        r.root->SetActive(true);
        EXPECT_EQ(r.msg->GetText(), "rate us");
        EXPECT_EQ(Stars(r), ".....");
        EXPECT_FALSE(r.rateBtn->GetObject().ActiveSelf()) << "hidden until a star";
        for (int k : c.clicks) r.stars[size_t(k)]->Click();
        EXPECT_EQ(Stars(r), c.stars);
        EXPECT_EQ(r.rate->starCount, c.clicks.back());
        ASSERT_TRUE(r.rateBtn->GetObject().ActiveSelf());
        r.rateBtn->Click();
        r.rateBtn->Click(); // pressed twice while the thanks show
        EXPECT_EQ(r.msg->GetText(), "thanks");
        EXPECT_EQ(GlobalPrefs::Rated(), c.store ? 7 : 0);
        EXPECT_EQ(urls.size(), c.store ? 1u : 0u) << "the store opens once";
        if (c.store) {
            EXPECT_EQ(urls[0], GameRateSystem::StoreLink(nudge::Device::PackageId()));
        }
        nudge::Time::SetTimeScale(0.0001f); // real time: also closes during pause
        // The two waits bracket a delay of about one second: still open at 0.9 s, closed by 1.1 s.
        // On scaled time the same second would last some 10,000 real ones, so the prompt would
        // still be open.
        Seconds(0.9);
        EXPECT_TRUE(r.root->ActiveSelf());
        Seconds(0.2);
        EXPECT_FALSE(r.root->ActiveSelf());
        EXPECT_FALSE(r.rateBtn->GetObject().ActiveSelf());
        // The scale is set through a static call, so it would otherwise carry over into the next
        // case.
        nudge::Time::SetTimeScale(1.0f);
        r.root->SetActive(true); // shown again: the stars start empty
        EXPECT_EQ(Stars(r), ".....");
        r.root->DestroyImmediate();
    }
    EXPECT_EQ(GameRateSystem::StoreLink("com.vandrel.nudge"), "market://details?id=com.vandrel.nudge");
}

TEST_F(MenusTest, HudShowsTheCurrentLevelAndTheMenuReportsItsButtons) {
    // The stored level counts from zero and the label from one, so 3 reads "Lv 4".
    // UpdateLevelTextUI takes the same zero-based number, hence 11 gives "Lv 12".
    GlobalPrefs::SetCurrentLevel(3);
    SceneObject* hud = engine.CreateObject("InGame");
    hud->SetActive(false);
    auto* view = hud->AddComponent<game::GameplayHudView>();
    view->txtLevel = engine.CreateObject("Label", hud)->AddComponent<nudge::Text>();
    hud->SetActive(true);
    EXPECT_EQ(view->txtLevel->GetText(), "Lv 4");
    view->UpdateLevelTextUI(11);
    EXPECT_EQ(view->txtLevel->GetText(), "Lv 12");

    std::vector<std::string> events;
    // The name arrives as a string_view, so it is copied into a string to be kept for the
    // comparison below.
    game::EventManager::SetObserver([&](std::string_view e, const nlohmann::json&) { events.emplace_back(e); });
    SceneObject* home = engine.CreateObject("Home");
    home->SetActive(false);
    auto* menu = home->AddComponent<game::MainMenu>();
    menu->btnPlay = Button("Play", home);
    menu->btnSetting = Button("Settings", home);
    home->SetActive(true);
    menu->btnPlay->Click();
    menu->btnSetting->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"OnPlayClicked", "OnSettingClicked"}));
}

TEST_F(MenusTest, LoadingBarFillsOverItsTimeThenTheNextSceneLoads) {
    // Counts how often the second scene is built, so a repeated load would show as 2.
    int loaded = 0;
    engine.RegisterScene(0, "first", [&](nudge::Engine& e) {
        SceneObject* o = e.CreateObject("Loading");
        auto* bar = o->AddComponent<nudge::Image>();
        auto* screen = o->AddComponent<game::LoadingScreen>();
        screen->imgLoadingBar = bar;
        screen->loadTime = 1.0f;
        bar->SetFillAmount(0.0f);
    });
    engine.RegisterScene(1, "second", [&](nudge::Engine&) { ++loaded; });
    engine.LoadSceneNow(0);
    // Half of the one-second load time. The band from 0.3 to 0.7 accepts a fill near 0.5 without
    // fixing the exact curve or starting frame.
    Seconds(0.5);
    nudge::Image* bar = engine.Find("Loading")->GetComponent<nudge::Image>();
    EXPECT_GT(bar->FillAmount(), 0.3f);
    EXPECT_LT(bar->FillAmount(), 0.7f);
    EXPECT_EQ(loaded, 0);
    // Makes 1.1 s in total, just past loadTime, by which point the next scene must have been
    // loaded exactly once.
    Seconds(0.6);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

} // namespace
