/*
 * Drives interstitial, rewarded and banner ads through the static MaxSdk and its events. OnEnable
 * subscribes the handlers, Initialize starts the SDK, and its ready event copies the unit ids and
 * starts the staggered first loads. Load failures pass through BoundedRetry, and closing an
 * interstitial or rewarded ad loads the next one. A reward travels from the SDK event through a
 * flag to OnUpdate, then through a short wait to the stored callback. OnEnable must have run
 * before Initialize, or the ready event finds no handler.
 */
#include "monetization/ads/max_ad_network.h"

#include <algorithm>
#include <exception>

#include "engine/content/type_registry.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "monetization/ads/ad_clock.h"
#include "monetization/ads/sim/max_sdk.h"
#include "monetization/analytics/analytics_manager.h"

namespace monetization {

// The count is clamped to 0..6 before the shift, since shifting by a negative number is undefined:
// -1 gives 1 s, 3 gives 8 s, and 6 or more gives 64 s.
double MaxAdNetwork::RetryDelay(int count) { return double(1 << std::min(6, std::max(count, 0))); }

void MaxAdNetwork::OnEnable() {
    nudge::Handle<MaxAdNetwork> self(this);
    // Wraps a member function so that the event holds a handle, not a bare pointer; when the
    // handle no longer yields the component, the event is dropped.
    auto call = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (MaxAdNetwork* m = self.Get()) (m->*fn)(args...);
        };
    };
    // The ids go into m_subs in subscription order, and OnDisable removes them by the same
    // positions. The twelve subscriptions fill the array exactly, so another one needs a larger
    // array and a matching removal at the same place.
    int i = 0;
    m_subs[i++] = MaxSdk::OnSdkInitializedEvent.Add(call(&MaxAdNetwork::OnSdkInitialized));
    m_subs[i++] = MaxSdk::Rewarded.OnAdReceivedRewardEvent.Add(call(&MaxAdNetwork::OnRewardedAdReceivedReward));
    m_subs[i++] = MaxSdk::Rewarded.OnAdHiddenEvent.Add(call(&MaxAdNetwork::OnRewardedAdHidden));
    m_subs[i++] = MaxSdk::Rewarded.OnAdLoadedEvent.Add(call(&MaxAdNetwork::OnRewardedAdLoaded));
    m_subs[i++] = MaxSdk::Rewarded.OnAdLoadFailedEvent.Add(call(&MaxAdNetwork::OnRewardedAdLoadFailed));
    m_subs[i++] = MaxSdk::Rewarded.OnAdDisplayFailedEvent.Add(call(&MaxAdNetwork::Rewarded_OnAdDisplayFailedEvent));
    m_subs[i++] = MaxSdk::Interstitial.OnAdHiddenEvent.Add(call(&MaxAdNetwork::OnInterstitialClosed));
    m_subs[i++] = MaxSdk::Interstitial.OnAdLoadFailedEvent.Add(call(&MaxAdNetwork::Interstitial_OnAdLoadFailedEvent));
    m_subs[i++] = MaxSdk::Interstitial.OnAdLoadedEvent.Add(call(&MaxAdNetwork::Interstitial_OnAdLoadedEvent));
    m_subs[i++] =
        MaxSdk::Interstitial.OnAdDisplayFailedEvent.Add(call(&MaxAdNetwork::Interstitial_OnAdDisplayFailedEvent));
    m_subs[i++] = MaxSdk::Banner.OnAdLoadedEvent.Add(call(&MaxAdNetwork::Banner_OnAdLoadedEvent));
    m_subs[i++] = MaxSdk::Banner.OnAdLoadFailedEvent.Add(call(&MaxAdNetwork::Banner_OnAdLoadFailedEvent));
}

void MaxAdNetwork::OnDisable() {
    int i = 0;
    MaxSdk::OnSdkInitializedEvent.Remove(m_subs[i++]);
    MaxSdk::Rewarded.OnAdReceivedRewardEvent.Remove(m_subs[i++]);
    MaxSdk::Rewarded.OnAdHiddenEvent.Remove(m_subs[i++]);
    MaxSdk::Rewarded.OnAdLoadedEvent.Remove(m_subs[i++]);
    MaxSdk::Rewarded.OnAdLoadFailedEvent.Remove(m_subs[i++]);
    MaxSdk::Rewarded.OnAdDisplayFailedEvent.Remove(m_subs[i++]);
    MaxSdk::Interstitial.OnAdHiddenEvent.Remove(m_subs[i++]);
    MaxSdk::Interstitial.OnAdLoadFailedEvent.Remove(m_subs[i++]);
    MaxSdk::Interstitial.OnAdLoadedEvent.Remove(m_subs[i++]);
    MaxSdk::Interstitial.OnAdDisplayFailedEvent.Remove(m_subs[i++]);
    MaxSdk::Banner.OnAdLoadedEvent.Remove(m_subs[i++]);
    MaxSdk::Banner.OnAdLoadFailedEvent.Remove(m_subs[i++]);
    // Back to the initial zeros, so no id of a removed subscription is kept.
    for (int& s : m_subs) s = 0;
}

// --- start-up -----------------------------------------------------------------------------------

void MaxAdNetwork::Initialize() {
    // The key has to be set before the SDK starts, as initialization uses it.
    MaxSdk::SetSdkKey(sdkKey);
    MaxSdk::InitializeSdk();
}

void MaxAdNetwork::OnSdkInitialized(const MaxSdkConfiguration&) {
    _maxInitComplete = true;
    // The SDK calls use these copies, so a unit configured on the scene object takes effect only
    // here. They must be filled before Init_Ads starts, because it reads them.
    bannerAdUnitId = bannerUnit;
    interstitialAdUnitId = interstitialUnit;
    rewardedAdUnitId = rewardedUnit;
    MRecAdUnitId = mrecUnit;
    StartRoutine(Init_Ads());
    if (nudge::Device::IsDebugBuild()) MaxSdk::ShowMediationDebugger();
}

// Spreads the first requests out: the banner is created at once, the interstitial is requested
// about one second later and the rewarded ad about two seconds later, measured on AdClock.
nudge::Routine MaxAdNetwork::Init_Ads() {
    auto second = [] {
        const double until = AdClock::Now() + 1.0;
        return nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    };
    MaxSdk::CreateBanner(bannerAdUnitId);
    MaxSdk::SetBannerBackgroundColor(bannerAdUnitId, 1.0f, 1.0f, 1.0f, 1.0f);
    co_await second();
    LoadInterstitialAd();
    co_await second();
    LoadRewardedAd();
    co_await second();
}

// Count refers to the format's own attempt counter, which its loaded event sets back to 0. It is
// raised before the delay is worked out, so successive failures wait 2, 4, 8, 16, 32, 64 and 64
// seconds; the eighth failure in a row schedules nothing.
void MaxAdNetwork::BoundedRetry(int& count, void (MaxAdNetwork::*load)()) {
    if (count > kMaxRetries - 1) return; // seven retries, then none until a load succeeds
    count += 1;
    Invoke([this, load] { (this->*load)(); }, float(RetryDelay(count)));
}

// --- banner -------------------------------------------------------------------------------------

void MaxAdNetwork::ShowBanner() {
    AnalyticsManager::LogBannerShownEvent(AdNetwork::MaxAdNetwork);
    MaxSdk::ShowBanner(bannerAdUnitId);
}

void MaxAdNetwork::HideBanner() { MaxSdk::HideBanner(bannerAdUnitId); }

bool MaxAdNetwork::IsBannerAdLoaded() {
    if (isBannerLoaded) return true;
    // Asking for a banner that has not loaded also requests its show and logs a banner-shown
    // event. The answer turns true in this same call only if the loaded event arrives during it;
    // otherwise a later call sees it.
    ShowBanner();
    return isBannerLoaded;
}

void MaxAdNetwork::Banner_OnAdLoadedEvent(const std::string&, const MaxAdInfo&) {
    isBannerLoaded = true;
    // Set by the first banner load and not cleared by a later failure, unlike isBannerLoaded.
    initComplete = true;
}

void MaxAdNetwork::Banner_OnAdLoadFailedEvent(const std::string&, const MaxErrorInfo&) { isBannerLoaded = false; }

// --- interstitial -------------------------------------------------------------------------------

void MaxAdNetwork::LoadInterstitialAd() {
    try {
        MaxSdk::LoadInterstitial(interstitialAdUnitId);
    } catch (const std::exception&) {}
}

bool MaxAdNetwork::IsInterstitialAdLoaded() { return MaxSdk::IsInterstitialReady(interstitialAdUnitId); }

void MaxAdNetwork::ShowInterstitial(const std::string& placement) {
    try {
        MaxSdk::ShowInterstitial(interstitialAdUnitId, placement);
    } catch (const std::exception&) {}
}

// A successful load gives the next series of failures its full seven retries again.
void MaxAdNetwork::Interstitial_OnAdLoadedEvent(const std::string&, const MaxAdInfo&) { interAdRetryAttempt = 0; }

void MaxAdNetwork::Interstitial_OnAdLoadFailedEvent(const std::string&, const MaxErrorInfo&) {
    BoundedRetry(interAdRetryAttempt, &MaxAdNetwork::LoadInterstitialAd);
}

void MaxAdNetwork::OnInterstitialClosed(const std::string&, const MaxAdInfo& adInfo) {
    nudge::Log::Info("Unskippable Interstitial Ad Info: " + adInfo.NetworkName);
    // Requests the next interstitial as soon as this one closes, so that it has time to load
    // before the next show.
    LoadInterstitialAd();
}

void MaxAdNetwork::Interstitial_OnAdDisplayFailedEvent(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    // Failures to display are logged only after the SDK has reported itself ready.
    if (_maxInitComplete) AnalyticsManager::LogInterVideoDisplayFailedEvent(AdNetwork::MaxAdNetwork);
}

// --- rewarded -----------------------------------------------------------------------------------

void MaxAdNetwork::LoadRewardedAd() {
    try {
        MaxSdk::LoadRewardedAd(rewardedAdUnitId);
    } catch (const std::exception&) {}
}

bool MaxAdNetwork::IsRewardedAdLoaded() { return MaxSdk::IsRewardedAdReady(rewardedAdUnitId); }

void MaxAdNetwork::ShowRewardedAd(const std::string& placement, RewardCallback callback) {
    // Stored before the show, so the callback is in place however early the reward event comes. A
    // newer show replaces the callback of an earlier one.
    actionToCallOnRewardedAdReceivedReward = std::move(callback);
    try {
        MaxSdk::ShowRewardedAd(rewardedAdUnitId, placement);
    } catch (const std::exception&) {}
}

void MaxAdNetwork::OnRewardedAdReceivedReward(const std::string&, const MaxReward&, const MaxAdInfo&) {
    // Only marks the reward; the caller's code does not run inside the SDK's event.
    rewardVideoFlag = true;
}

void MaxAdNetwork::OnUpdate() {
    if (!rewardVideoFlag) return;
    // Cleared first, so one reward event starts one routine and not one on every frame.
    rewardVideoFlag = false;
    if (actionToCallOnRewardedAdReceivedReward)
        StartRoutine(RewardAfterRealSeconds(actionToCallOnRewardedAdReceivedReward));
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive what it refers to.
nudge::Routine MaxAdNetwork::RewardAfterRealSeconds(RewardCallback callback) {
    const double until = AdClock::Now() + 0.25;
    co_await nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    if (callback) callback(true);
    actionToCallOnRewardedAdReceivedReward = nullptr;
}

// Loads the next ad on closing, whether or not a reward was earned.
void MaxAdNetwork::OnRewardedAdHidden(const std::string&, const MaxAdInfo&) { LoadRewardedAd(); }

void MaxAdNetwork::OnRewardedAdLoaded(const std::string&, const MaxAdInfo&) { rewardedAdRetryAttempt = 0; }

void MaxAdNetwork::OnRewardedAdLoadFailed(const std::string&, const MaxErrorInfo&) {
    BoundedRetry(rewardedAdRetryAttempt, &MaxAdNetwork::LoadRewardedAd);
}

void MaxAdNetwork::Rewarded_OnAdDisplayFailedEvent(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    if (_maxInitComplete) AnalyticsManager::LogRewardedVideoDisplayFailedEvent(AdNetwork::MaxAdNetwork);
}

// --- medium rectangle ---------------------------------------------------------------------------

void MaxAdNetwork::ShowMRec(const std::string&) {}

void MaxAdNetwork::HideMRec() {
    if (!isMRecShowing) return;
    MaxSdk::HideMRec(MRecAdUnitId);
    isMRecShowing = false;
}

// --- content ------------------------------------------------------------------------------------

void MaxAdNetwork::Describe(nudge::TypeBuilder<MaxAdNetwork>& t) {
    // Content sets the configured units, not the AdUnitId copies, which the SDK's ready event
    // overwrites.
    t.Field("sdkKey", &MaxAdNetwork::sdkKey);
    t.Field("bannerUnit", &MaxAdNetwork::bannerUnit);
    t.Field("interstitialUnit", &MaxAdNetwork::interstitialUnit);
    t.Field("rewardedUnit", &MaxAdNetwork::rewardedUnit);
    t.Field("mrecUnit", &MaxAdNetwork::mrecUnit);
    t.Operation("LoadInterstitialAd", &MaxAdNetwork::LoadInterstitialAd);
    t.Operation("LoadRewardedAd", &MaxAdNetwork::LoadRewardedAd);
}

NUDGE_REGISTER_COMPONENT(MaxAdNetwork)

} // namespace monetization
