#pragma once
// The one place the game asks for ads: interstitials at named placements, rewarded ads with a
// success callback, banners and medium rectangles. Until the ad networks are built this is the
// entry point only: it reports every request to its recorder and serves from two switches.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "monetization/ads/ads_placement.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// The ad manager: lives on an object kept across scene loads; the game reaches it through
/// Instance() and treats a missing manager as "no ads" (requests are skipped).
///
/// Stand-in serving (no network is connected yet): an interstitial "is ready" and passes the
/// pacing check only while interstitialsReady is set; a shown interstitial keeps its
/// continuation until OnInterstitialClosed(). A rewarded ad grants its reward at once when
/// grantRewards is set and otherwise answers false, as when nothing is loaded.
class AdsManager : public nudge::Behaviour {
public:
    using Action = std::function<void()>;
    using RewardCallback = std::function<void(bool success)>;

    /// Interstitial gate: false from an interstitial's show until a close is reported.
    bool canShowInterstitial = true;
    /// Between ShowMRec and HideMRec.
    bool isMrecShowing = false;
    /// Stand-in switch: interstitials are loaded and pacing allows one.
    bool interstitialsReady = false;
    /// Stand-in switch: rewarded ads are loaded and every one is watched to the reward.
    bool grantRewards = false;
    /// Free memory in megabytes below which ads are not shown (the loading screen's test input
    /// sets it).
    int AdShow_MemoryThershold = 0;

    /// The registered manager; when none is registered, the first one in the loaded scenes
    /// (registered then). nullptr when there is none.
    static AdsManager* Instance();

    /// Asks for an interstitial at the placement; true when one was shown. actionToCall runs
    /// when it closes; it is not run when the request is refused. isQuickAd has no effect.
    bool CallInterstitial(AdsPlacement placement, Action actionToCall, bool isQuickAd);
    /// Pacing: whether an interstitial may be seen now.
    bool IsInterCanBeSeenAfterLastInter();
    /// Whether an interstitial is ready to show.
    bool IsInterstitialAdLoaded();
    /// Shows a rewarded ad at the placement ("rv_level_hint", ...); callback(true) on reward.
    void ShowRewardedAd(const std::string& placement, RewardCallback callback);
    /// Shows the banner.
    void ShowBanner();
    /// Shows an app-open ad when one is ready and allowed (the loading scene asks once per launch).
    void ShowAppOpenAd();
    /// Hides the banner.
    void HideBanner();
    /// HideBanner() then ShowBanner().
    void RefreshBannerAd();
    /// Shows the medium rectangle of a placement ("mrec_home", ...).
    void ShowMRec(const std::string& placement);
    /// Hides the medium rectangle of a placement.
    void HideMRec(const std::string& placement);
    /// End of a full-screen ad: reopens the gate, runs the waiting continuation, and sets the
    /// global time scale back to 1.
    void OnInterstitialClosed();

    /// Sees every request as text, e.g. "CallInterstitial(level_complete)" (tests, event log).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<AdsManager>& t);
    const char* TypeName() const override { return "AdsManager"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// The session ends with the process: analytics hear of it.
    void OnQuit() override;

private:
    static void Record(std::string_view call);
    static inline nudge::Handle<AdsManager> m_Instance;
    Action actionToCallOnInterstitialClose;
};

} // namespace monetization
