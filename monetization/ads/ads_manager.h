#pragma once
// The one place the game asks for ads: interstitials at named placements, rewarded ads with a
// success callback, banners, medium rectangles and app-open ads. It decides whether an ad may
// show (internet, free memory, the level ads begin at, the time since the last full-screen ad,
// one already showing), picks the network, reports each step to analytics and, when a
// full-screen ad ends, runs the caller's continuation and reopens the gate.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "monetization/ads/ads_placement.h"
#include "monetization/ads/i_ad_network.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

struct MaxAdInfo;
struct MaxErrorInfo;
struct MaxSdkConfiguration;

/// The ad manager: a singleton on an object of the loading scene kept across scene loads. It
/// holds the mediation network (or the development network) in adNetwork and the direct network
/// in admobAdNetwork. The game treats a missing manager as "no ads".
class AdsManager : public nudge::Behaviour {
public:
    using Action = std::function<void()>;
    using RewardCallback = std::function<void(bool success)>;

    /// Seconds after which a shown interstitial whose close never came runs its continuation.
    static constexpr double kInterstitialTimeOutSeconds = 60.0;

    /// Interstitial gate: false from an interstitial's show until a close is reported.
    bool canShowInterstitial = true;
    /// False until initialization, and while a full-screen ad shows and 3 s after it closes.
    bool canShowAppOpenAd = false;
    /// Seconds since the last full-screen ad, as the last pacing check measured them.
    double timePassedSinceLastInter = 0.0;
    /// Ad clock time of the last full-screen ad close (or of initialization).
    double lastDisplayInterstitialTime = 0.0;
    /// Megabytes of available memory above which the mediation network is started.
    int Init_MemoryThreshold = 400;
    /// Megabytes of available memory above which an interstitial, rewarded or banner may be asked for.
    int AdShow_MemoryThershold = 100;
    /// The primary network (mediation) and the direct network.
    nudge::Handle<IAdNetwork> adNetwork;
    nudge::Handle<IAdNetwork> admobAdNetwork;
    /// The development network; it takes the primary slot when UseEditorNetwork(true) was called.
    nudge::Handle<IAdNetwork> editorAdNetwork;
    bool canShowBanner = false;
    bool isMaxInitialized = false;
    bool isMaxAvailable = false;
    bool isMrecShowing = false;

    /// The registered manager; when none is registered, the first one in the loaded scenes
    /// (registered then). nullptr when there is none.
    static AdsManager* Instance();
    /// The primary slot takes the development network instead of the scene's choice (a setting).
    static void UseEditorNetwork(bool on) { s_useEditorNetwork = on; }

    /// Asks for an interstitial; true when one was shown. actionToCall runs when it closes (or
    /// at once when nothing is ready); refused requests never run it. isQuickAd has no effect.
    bool CallInterstitial(AdsPlacement placement, Action actionToCall, bool isQuickAd);
    /// Pacing: internet, memory, level, and interstitialAdDelay seconds since the last full-screen ad.
    bool IsInterCanBeSeenAfterLastInter();
    /// The quick-ad rule (interstitialQuickAdDelay); no request path consults it.
    bool IsQuickInterCanBeSeenAfterLastInter();
    bool IsInterstitialAdLoaded();
    bool IsMaxInterAdLoaded();
    bool IsAdmobInterAdLoaded();
    /// The level gate: CurrentLevel + 1 > adStartLevel.
    bool CanShowAdInThisLevel();
    /// Shows a rewarded ad ("rv_level_hint", ...); callback(true) on reward, callback(false)
    /// when nothing is ready; no call when refused or closed early.
    void ShowRewardedAd(const std::string& placement, RewardCallback callback);
    bool IsRewardedAdLoaded();
    bool IsMaxRewardedAdLoaded();
    bool IsAdmobRewardedAdLoaded();
    void ShowBanner();
    void HideBanner();
    /// HideBanner() then ShowBanner().
    void RefreshBannerAd();
    /// Medium rectangle of a placement ("mrec_home", ...), from the mediation network only.
    void ShowMRec(const std::string& placement);
    void HideMRec(const std::string& placement);
    /// 0.25 s later (real time) shows a ready app-open ad, when allowed now.
    void ShowAppOpenAd();
    bool IsAppOpenLoaded();
    /// End of a full-screen ad: stops the time-out, reopens the gate, restamps the pacing time,
    /// runs the waiting continuation and sets the global time scale back to 1.
    void OnInterstitialClosed();
    float GetAvailRam();
    void SetRamThreshold(int threshold) { AdShow_MemoryThershold = threshold; }

    // --- test operations: straight to one network, no gate, no analytics, no state change ---
    void ShowMobRewarded();
    void ShowMobInter();
    void ShowMobBanner();
    void HideMobBanner();
    void ShowMobMrecBanner();
    void HideMobMrecBanner();
    void ShowRewarded();
    void ShowInter();
    void ShowMaxBanner();
    void HideMaxBanner();
    void ShowMrecBanner();
    void HideMrecBanner();

    /// Sees every request as text, e.g. "CallInterstitial(level_complete)" (tests, event log).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<AdsManager>& t);
    const char* TypeName() const override { return "AdsManager"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;
    /// The session ends with the process: analytics hear of it.
    void OnQuit() override;

private:
    void Initialize();
    bool CallInterstitialAd(AdsPlacement placement, Action action, bool isQuickAd);
    void ShowInterstitial(const std::string& placement);
    void StartInterstitialTimeOut();
    void StopInterstitialTimeOut();
    nudge::Routine InterstitialTimeOut(double until);
    nudge::Routine WaitForBannerInit();
    nudge::Routine AfterRealSeconds(double until, std::function<void()> fn);
    void CollapsibleBanner();
    void SimpleBanner();
    void OnMaxInitialized(const MaxSdkConfiguration& config);
    void OnMaxAdHidden(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnInterstitialFailedToDisplay(const std::string& adUnitId, const MaxErrorInfo& error, const MaxAdInfo& adInfo);
    void Banner_OnAMaxdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnAdmobInterstitialClosed();
    void AdmobBannerLoaded();
    void AppStateChanged(bool foreground);
    AdNetwork AdmobLabel() const { return isMaxAvailable ? AdNetwork::AdmobAdNetwork : AdNetwork::AdmobOnly; }
    AdNetwork ModeLabel() const { return isMaxAvailable ? AdNetwork::MaxAndAdmob : AdNetwork::AdmobOnly; }
    bool PrimaryIsMediation() const;

    static void Record(std::string_view call);
    static inline nudge::Handle<AdsManager> m_Instance;
    static inline bool s_useEditorNetwork = false;
    Action actionToCallOnInterstitialClose;
    nudge::RoutineId m_timeOut = 0;
    bool m_bannerWaitStarted = false;
    // Subscription ids (mediation SDK lists, ad events, focus).
    int m_subs[8] = {};
};

} // namespace monetization
