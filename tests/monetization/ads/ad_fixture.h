#pragma once
// An ad manager with its networks over the simulated SDKs in a bare engine: a fake memory file,
// reachability on, a fresh simulation profile, and the log lines and design events it produces.
// Time moves by running frames (the ad clock follows the engine's real time).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/platform/app_focus.h"
#include "engine/prefs/scoped_prefs.h"
#include "monetization/ads/ad_clock.h"
#include "monetization/ads/ad_events.h"
#include "monetization/ads/admob_ad_network.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/editor_ad_network.h"
#include "monetization/ads/max_ad_network.h"
#include "monetization/ads/meminfo.h"
#include "monetization/ads/sim/admob_sdk.h"
#include "monetization/ads/sim/max_sdk.h"
#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"
#include "monetization/ads/sim/sim_scheduler.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"
#include "tests/support/temp_dir.h"

namespace ads_test {

using namespace monetization;

inline const char* kSdkKey = "SimulatedSdkKey-0000000000000000000000000000000000000000000000000000000000000000000000";

struct AdFixture : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    nudge::test::TempDir memDir; // the test's own memory report file lives here
    std::string memFile;
    std::vector<std::string> logLines;
    std::vector<std::string> design;  ///< GameAnalytics design event names
    std::vector<std::string> revenue; ///< revenue records ("Adjust ..." lines)
    AdsManager* ads = nullptr;
    AdmobAdNetwork* admob = nullptr;
    MaxAdNetwork* max = nullptr;
    EditorAdNetwork* editor = nullptr;
    nudge::Log::Sink previousSink;
    int observer = 0;

    void SetUp() override {
        RemoteConfig::ResetToInitialValues();
        SimScheduler::Clear();
        SimAdScreens::Clear();
        SimProfile::Reset();
        AdmobSdk::Reset();
        MaxSdk::Reset();
        AdEvents::Clear();
        AdClock::Reset();
        nudge::AppFocus::Reset();
        Utility::SetReachabilityOverride("on");
        memFile = memDir.File("meminfo.txt");
        meminfo::path = memFile;
        SetMemoryMb(1000);
        previousSink = nudge::Log::SetSink([this](nudge::LogLevel, std::string_view t) { logLines.emplace_back(t); });
        observer = AnalyticsServices::AddObserver([this](const AnalyticsRecord& r) {
            if (r.service == service::GameAnalytics && r.kind == "design") design.push_back(r.name);
            if (r.kind == "ad_revenue" || r.name == "ad_impression") revenue.push_back(r.ToLine());
        });
        engine.RegisterScene(0, "loading", [](nudge::Engine&) {});
        engine.RegisterScene(1, "game", [](nudge::Engine&) {});
        engine.LoadSceneNow(0);
    }
    void TearDown() override {
        nudge::Log::SetSink(std::move(previousSink));
        AnalyticsServices::RemoveObserver(observer);
        Utility::SetReachabilityOverride("");
        AdsManager::UseEditorNetwork(false);
        meminfo::path = "/proc/meminfo";
        std::remove(memFile.c_str());
        SimScheduler::Clear();
        SimAdScreens::Clear();
        nudge::Time::SetTimeScale(1.0f);
    }

    /// The memory file says mb megabytes are available.
    void SetMemoryMb(int mb) { SetMemoryKb(int64_t(mb) * 1024); }
    void SetMemoryKb(int64_t kb) {
        std::ofstream out(memFile, std::ios::trunc);
        out << "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:   " << kb << " kB\n";
    }

    enum class Primary { Max, Editor, None };
    /// The manager object with its three network objects, as the loading scene holds them. The
    /// first frame (initialization) is not run yet.
    void Build(Primary primary = Primary::Max) {
        engine.BeginLifecycleBatch();
        nudge::SceneObject* a = engine.CreateObject("Ads");
        max = engine.CreateObject("MaxAdNetwork")->AddComponent<MaxAdNetwork>();
        max->sdkKey = kSdkKey;
        admob = engine.CreateObject("AdmobAdNetwork")->AddComponent<AdmobAdNetwork>();
        admob->debugLogs = true;
        admob->mrecAdUnitId = "ca-app-pub-0000000000000000/1000000005";
        editor = engine.CreateObject("EditorAdNetwork")->AddComponent<EditorAdNetwork>();
        ads = a->AddComponent<AdsManager>();
        if (primary == Primary::Max) ads->adNetwork = max;
        if (primary == Primary::Editor) ads->adNetwork = editor;
        ads->admobAdNetwork = admob;
        ads->editorAdNetwork = editor;
        engine.EndLifecycleBatch();
    }
    /// Builds and runs frames until every start-up load has answered.
    void Start(Primary primary = Primary::Max) {
        Build(primary);
        Seconds(6.0);
        // A debug build opens the mediation debugger once the SDK is ready; the tester closes it.
        while (SimAdScreens::Top() && SimAdScreens::Top()->kind == SimPageKind::MediationDebugger)
            SimAdScreens::PressClose();
    }
    void EnterGameScene() {
        engine.LoadSceneNow(1);
        Frames(2);
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    /// Real seconds in frames of 0.05 s.
    void Seconds(double s) {
        int n = int(s / 0.05 + 0.5);
        Frames(n, 0.05);
    }
    /// The player (or the test) closes the ad on screen; the SDK's answers arrive in the next frames.
    bool CloseAd() {
        bool ok = SimAdScreens::PressClose();
        Frames(3);
        return ok;
    }
    int CountLog(const std::string& text) const { return int(std::count(logLines.begin(), logLines.end(), text)); }
    int CountDesign(const std::string& name) const { return int(std::count(design.begin(), design.end(), name)); }
    bool ShowsAd(AdFormat format) const {
        const SimFullScreenPage* p = SimAdScreens::Top();
        return p && p->kind == SimPageKind::Ad && p->format == format;
    }
};

} // namespace ads_test
