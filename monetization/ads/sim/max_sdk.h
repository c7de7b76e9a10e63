#pragma once
// Our simulation of the mediation SDK, driven by the simulation profile: start-up with an SDK
// key, interstitials and rewarded ads by ad unit with load, ready and show, a bottom banner,
// the SDK's callback lists, revenue-paid callbacks and the mediation debugger page.

#include <map>
#include <string>

#include "monetization/ads/sim/max_revenue_callbacks.h"
#include "monetization/ads/sim/sim_scheduler.h"

namespace monetization {

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
};

struct MaxReward {
    std::string Label = "coins";
    int Amount = 1;
};

/// The callback lists of one full-screen format.
struct MaxFullScreenCallbacks {
    SimEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    SimEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    SimEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
    SimEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    SimEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
    SimEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};

struct MaxBannerCallbacks {
    SimEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    SimEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
};

class MaxSdk {
public:
    static inline SimEvent<MaxSdkConfiguration> OnSdkInitializedEvent;
    static inline MaxFullScreenCallbacks Interstitial;
    static inline MaxFullScreenCallbacks Rewarded;
    static inline MaxBannerCallbacks Banner;

    /// An SDK key has 86 letters, digits, "_" or "-"; another key makes the start fail.
    static bool IsValidSdkKey(const std::string& key);
    static void SetSdkKey(const std::string& key) { s_sdkKey = key; }
    /// Starts the SDK; OnSdkInitializedEvent after the profile's start time.
    static void InitializeSdk();
    static bool IsInitialized() { return s_initialized; }

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

    /// A bottom-centre banner; it loads at once and refreshes itself after a failed load.
    static void CreateBanner(const std::string& adUnitId);
    static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void ShowMediationDebugger();
    /// Number of debugger opens (tests).
    static int DebuggerOpens() { return s_debuggerOpens; }
    /// Interstitial and rewarded load requests the SDK took up (tests).
    static int LoadRequests() { return s_loadRequests; }

    /// Back to a fresh process: state and callback lists (tests).
    static void Reset();

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
    };
    static void Load(bool rewarded, const std::string& adUnitId);
    static void Show(bool rewarded, const std::string& adUnitId, const std::string& placement);
    static void LoadBanner(const std::string& adUnitId);
    static MaxAdInfo Info(const std::string& adUnitId, const char* format, double revenue);
    static inline std::string s_sdkKey;
    static inline bool s_initialized = false;
    static inline int s_generation = 0;
    static inline int s_debuggerOpens = 0;
    static inline int s_loadRequests = 0;
    static inline std::map<std::string, Slot> s_interstitials, s_rewarded;
    /// Ad unit -> view id of the banner.
    static inline std::map<std::string, int> s_banners;
};

} // namespace monetization
