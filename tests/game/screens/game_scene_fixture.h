// A game scene built in code for flow tests: the level flow, the screen controller with one
// object per view, the fade controller with its camera and cover, and (optionally) an ad
// manager. Every bus event, sound, analytics and ad call lands in one log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/fade/fade_controller.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"
#include "game/screens/level_starter.h"
#include "game/screens/ui_controller.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"
#include "tests/support/fake_ad_network.h"
#include "tests/game/levels/level_templates.h"
#include "tools/global_prefs/global_prefs.h"

namespace flowtest {

using game::LevelData;
using game::View;
using nudge::SceneObject;
using vandrel::tools::GlobalPrefs;

struct GameSceneTest : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    std::vector<std::string> log;
    game::UIController* ui = nullptr;
    game::LevelController* levels = nullptr;
    game::FadeController* fade = nullptr;
    monetization::AdsManager* ads = nullptr;
    /// The manager's direct network (AdMob-only mode), driven by the tests.
    nudge_test::FakeAdNetwork* net = nullptr;
    SceneObject* dragger = nullptr;
    SceneObject* mainCamera = nullptr;
    SceneObject* cover = nullptr;
    std::vector<LevelOptions> levelOptions = std::vector<LevelOptions>(20);
    bool withAds = true;
    int m_analytics = 0;

    void SetUp() override {
        RegisterTemplateTypes();
        monetization::RemoteConfig::ResetToInitialValues();
        // Ads pass their internet and pacing gates at once; the network decides what is ready.
        monetization::RemoteConfig::interstitialAdDelay = 0;
        monetization::Utility::SetReachabilityOverride("on");
        game::EventManager::SetObserver([this](std::string_view e, const nlohmann::json& args) {
            log.push_back(std::string(e) + (args.empty() ? "" : args.dump()));
        });
        game::SoundsController::SetRecorder([this](std::string_view c) { log.push_back(std::string(c)); });
        // The first service's design events name each analytics call: "level_hint:level_1".
        m_analytics = monetization::AnalyticsServices::AddObserver([this](const monetization::AnalyticsRecord& r) {
            if (r.service == monetization::service::GameAnalytics && r.kind == "design") log.push_back(r.name);
        });
        monetization::AdsManager::SetRecorder([this](std::string_view c) { log.push_back(std::string(c)); });
    }
    void TearDown() override {
        game::EventManager::SetObserver(nullptr);
        game::SoundsController::SetRecorder(nullptr);
        monetization::AnalyticsServices::RemoveObserver(m_analytics);
        monetization::AdsManager::SetRecorder(nullptr);
        monetization::Utility::SetReachabilityOverride("");
    }

    /// Builds the scene (one batch, as a scene load does); the first frame is not run yet.
    void Build() {
        engine.BeginLifecycleBatch();
        if (withAds) {
            SceneObject* a = engine.CreateObject("AdsManager");
            net = engine.CreateObject("FakeAdNetwork", a)->AddComponent<nudge_test::FakeAdNetwork>();
            ads = a->AddComponent<monetization::AdsManager>();
            ads->admobAdNetwork = net;
            ads->Init_MemoryThreshold = 1 << 30; // the mediation network is never started here
        }
        SceneObject* gm = engine.CreateObject("GameManager");
        dragger = engine.CreateObject("Dragger");
        dragger->SetActive(false);
        auto* manager = gm->AddComponent<game::GameManager>();
        manager->dragger = dragger;

        SceneObject* lc = engine.CreateObject("LevelController");
        levels = lc->AddComponent<game::LevelController>();
        for (size_t i = 0; i < levelOptions.size(); ++i)
            levels->levels.push_back(MakeLevel(int(i) + 1, levelOptions[i]));

        mainCamera = engine.CreateObject("MainCamera");
        mainCamera->SetPosition({0.0f, 0.0f, -10.0f});
        auto* vcam = mainCamera->AddComponent<nudge::VirtualCamera>();
        vcam->orthographicSize = 8.0f;
        cover = engine.CreateObject("FadeCover");
        auto* coverImage = cover->AddComponent<nudge::Image>();
        cover->SetActive(false); // as the scene keeps it: shown only while fading
        SceneObject* fc = engine.CreateObject("FadeController");
        fade = fc->AddComponent<game::FadeController>();
        fade->camera = vcam;
        fade->fadeScreen = coverImage;

        SceneObject* canvas = engine.CreateObject("Canvas");
        SceneObject* uiObj = engine.CreateObject("UIController");
        ui = uiObj->AddComponent<game::UIController>();
        for (int v = 0; v <= 10; ++v) {
            SceneObject* view = engine.CreateObject(game::ViewName(View(v)), canvas);
            view->SetActive(false);
            ui->views[View(v)] = view;
        }
        SceneObject* inGame = ui->views[View::InGame].Get();
        ui->txtLevelNum = engine.CreateObject("LevelNum", inGame)->AddComponent<nudge::Text>();
        ui->txtLevelTitle = engine.CreateObject("LevelTitle", inGame)->AddComponent<nudge::Text>();
        ui->txtAutoContinue =
            engine.CreateObject("AutoContinue", ui->views[View::Complete].Get())->AddComponent<nudge::Text>();
        ui->btnShowTut = engine.CreateObject("HintButton", inGame)->AddComponent<nudge::Button>();
        ui->btnSettingsClose =
            engine.CreateObject("CloseButton", ui->views[View::Setting].Get())->AddComponent<nudge::Button>();
        SceneObject* tick = engine.CreateObject("Tick");
        ui->tick = tick->AddComponent<nudge::SpriteRenderer>();
        tick->SetActive(false);
        engine.EndLifecycleBatch();
    }

    /// Builds the scene and runs its first frame.
    void Start() {
        Build();
        Frames(1);
    }

    /// Runs frames of 0.02 s real time.
    void Frames(int n) { engine.RunFrames(n, 0.02); }
    /// Runs about the given real seconds.
    void Seconds(double s) { engine.RunFrames(int(s / 0.02 + 0.5), 0.02); }

    bool Active(View v) { return ui->views[v]->ActiveSelf(); }
    std::vector<View> ActiveViews() {
        std::vector<View> out;
        for (auto& [v, h] : ui->views)
            if (h->ActiveSelf()) out.push_back(v);
        return out;
    }
    int Count(const std::string& prefix) const {
        return int(
            std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    int IndexOf(const std::string& prefix) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
    LevelData* Level() { return levels->_levelData.Get(); }
    /// The stored level number of the most recent OnLevelLoaded.
    int LoadedLevelNo() const {
        for (size_t i = log.size(); i-- > 0;)
            if (log[i].rfind("OnLevelLoaded", 0) == 0) return nlohmann::json::parse(log[i].substr(13))["levelNo"];
        return -1;
    }
    /// Taps the loaded level's start target.
    void TapStart() {
        auto* starter = Level()->GetObject().GetComponentInChildren<game::LevelStarter>();
        ASSERT_NE(starter, nullptr);
        starter->Selected();
    }
    /// Plays the loaded level to its completion event.
    void CompleteLevel() { game::EventManager::DoFireLevelComplete(); }
};

} // namespace flowtest
