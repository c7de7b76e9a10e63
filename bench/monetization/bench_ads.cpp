// The ad layer's cost per frame while idle: the manager, both networks over the simulated SDKs
// and the overlay host, with every ad loaded and the banner up, between two banner refreshes.
// Also the time of a frame with a full-screen test ad on screen.

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/support/allocation_counter.h"
#include "bench/support/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/scoped_prefs.h"
#include "monetization/ads/admob_ad_network.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/max_ad_network.h"
#include "monetization/ads/meminfo.h"
#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"

namespace {

using namespace monetization;
constexpr double kDt = 1.0 / 60.0;

void Run(nudge::Engine& engine, double seconds) {
    for (int i = 0; i < int(seconds / kDt); ++i) engine.Frame(kDt);
}

} // namespace

int main() {
    nudge::ScopedPrefs prefs;
    const std::string mem = "/tmp/nudge-bench-ads-meminfo.txt";
    std::ofstream(mem) << "MemTotal: 8000000 kB\nMemAvailable: 4000000 kB\n";
    meminfo::path = mem;
    Utility::SetReachabilityOverride("on");
    RemoteConfig::interstitialAdDelay = 0;
    SimProfile::Reset();
    SimProfile::Current().viewerClosesAfter = -1.0;

    nudge::Engine engine;
    engine.RegisterScene(0, "loading", [](nudge::Engine&) {});
    engine.RegisterScene(1, "game", [](nudge::Engine&) {});
    engine.LoadSceneNow(0);
    engine.BeginLifecycleBatch();
    nudge::SceneObject* a = engine.CreateObject("Ads");
    auto* max = engine.CreateObject("MaxAdNetwork")->AddComponent<MaxAdNetwork>();
    max->sdkKey = std::string(86, 'k');
    auto* admob = engine.CreateObject("AdmobAdNetwork")->AddComponent<AdmobAdNetwork>();
    auto* ads = a->AddComponent<AdsManager>();
    ads->adNetwork = max;
    ads->admobAdNetwork = admob;
    engine.EndLifecycleBatch();
    Run(engine, 6.0);
    while (SimAdScreens::Top()) SimAdScreens::PressClose(); // a debug build's mediation debugger
    engine.LoadSceneNow(1);
    Run(engine, 1.5); // the first banner refresh comes 1 s after the game scene

    // Idle: 8 s between two refreshes (they come every 10 s).
    const int frames = int(8.0 / kDt);
    const long before = nudge::bench::AllocationCount();
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    const double perFrame = double(nudge::bench::AllocationCount() - before) / double(frames);
    nudge::bench::PrintFigure("ads_idle_frame_allocs", perFrame, "allocs", "0");

    // A full-screen ad up: the frame of the ad layer (pump, countdown, overlay upkeep).
    ads->CallInterstitial(AdsPlacement::pause, nullptr, false);
    Run(engine, 0.1);
    const auto start = std::chrono::steady_clock::now();
    const int shown = 120;
    for (int i = 0; i < shown; ++i) engine.Frame(kDt);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / double(shown);
    nudge::bench::PrintFigure("ads_fullscreen_frame", us, "us", "16667");
    std::remove(mem.c_str());
    return 0;
}
