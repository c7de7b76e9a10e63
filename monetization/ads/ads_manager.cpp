/*
 * Chooses between a primary ad network and a direct one for each request, and keeps the state that
 * decides when the next ad may appear. Start-up fixes the mode from free memory. SDK events, focus
 * changes and a repeating timer then drive the rest through handlers added in OnEnable. An
 * interstitial request passes the gates, parks the caller's continuation, shuts the gate and
 * starts a time-out; a close event or the time-out takes the continuation out and runs it.
 * Initialize must run before requests, because the loaded checks on the primary network read flags
 * set from there.
 */
#include "monetization/ads/ads_manager.h"

#include <exception>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/platform/app_focus.h"
#include "monetization/ads/ad_clock.h"
#include "monetization/ads/ad_events.h"
#include "monetization/ads/editor_ad_network.h"
#include "monetization/ads/ram_info.h"
#include "monetization/ads/sim/max_sdk.h"
#include "monetization/ads/sim/sim_ad_host.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/analytics/byte_brew_analytics_manager.h"
#include "monetization/analytics/ga_manager.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

using Analytics = AnalyticsManager;

namespace {
// A function-local static is built on first use, so SetRecorder and Record work whatever the order
// of static initialization. It starts as an empty function, which Record tests before calling.
AdsManager::Recorder& CurrentRecorder() {
    static AdsManager::Recorder recorder;
    return recorder;
}
} // namespace

void AdsManager::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void AdsManager::Record(std::string_view call) {
    if (const auto& r = CurrentRecorder()) r(call);
}

// A successful search is cached in m_Instance, so later calls skip it. A failed one is not
// remembered: the next call searches again and can find a manager created since. Without a running
// engine there is nothing to search, so that is tested first.
AdsManager* AdsManager::Instance() {
    if (AdsManager* m = m_Instance.Get()) return m;
    if (!nudge::Engine::HasCurrent()) return nullptr;
    AdsManager* found = nudge::Engine::Current().FindFirst<AdsManager>();
    m_Instance = found;
    return found;
}

// --- start-up -----------------------------------------------------------------------------------

void AdsManager::OnCreate() {
    // The newest manager takes the registration, replacing an earlier one. OnDestroy clears it
    // only if it still points to the object being destroyed.
    m_Instance = this;
    // Networks on other objects are moved under this one before it is marked to outlive scene
    // loads. An empty slot is skipped, and so is a network on the manager's own object, which
    // cannot become its own parent.
    for (IAdNetwork* n : {adNetwork.Get(), admobAdNetwork.Get(), editorAdNetwork.Get()})
        if (n && &n->GetObject() != &GetObject()) n->GetObject().SetParent(&GetObject());
    GetObject().DontDestroyOnLoad();
    // The simulated SDKs run in the frame loop and draw their ads from here.
    if (!GetObject().GetComponent<SimAdHost>()) GetObject().AddComponent<SimAdHost>();
}

void AdsManager::OnEnable() {
    // The callbacks hold a handle instead of a raw pointer, so an event that arrives after the
    // manager is gone resolves to null and does nothing. The generic lambda adapts handlers with
    // different parameter lists to their events.
    nudge::Handle<AdsManager> self(this);
    auto call = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (AdsManager* m = self.Get()) (m->*fn)(args...);
        };
    };
    // Each slot of m_subs belongs to one event source. OnDisable removes by the same index, so a
    // change in the order here must be made there too.
    m_subs[0] = MaxSdk::OnSdkInitializedEvent.Add(call(&AdsManager::OnMaxInitialized));
    m_subs[1] = MaxSdk::Rewarded.OnAdHiddenEvent.Add(call(&AdsManager::OnMaxAdHidden));
    m_subs[2] = MaxSdk::Interstitial.OnAdHiddenEvent.Add(call(&AdsManager::OnMaxAdHidden));
    m_subs[3] = MaxSdk::Interstitial.OnAdDisplayFailedEvent.Add(call(&AdsManager::OnInterstitialFailedToDisplay));
    m_subs[4] = MaxSdk::Banner.OnAdLoadedEvent.Add(call(&AdsManager::Banner_OnAMaxdLoadedEvent));
    m_subs[5] = nudge::AppFocus::Subscribe(call(&AdsManager::AppStateChanged));
    m_subs[6] = AdEvents::SubscribeAdmobAdClosed(call(&AdsManager::OnAdmobInterstitialClosed));
    m_subs[7] = AdEvents::SubscribeAdmobBannerLoaded(call(&AdsManager::AdmobBannerLoaded));
}

void AdsManager::OnDisable() {
    MaxSdk::OnSdkInitializedEvent.Remove(m_subs[0]);
    MaxSdk::Rewarded.OnAdHiddenEvent.Remove(m_subs[1]);
    MaxSdk::Interstitial.OnAdHiddenEvent.Remove(m_subs[2]);
    MaxSdk::Interstitial.OnAdDisplayFailedEvent.Remove(m_subs[3]);
    MaxSdk::Banner.OnAdLoadedEvent.Remove(m_subs[4]);
    nudge::AppFocus::Unsubscribe(m_subs[5]);
    AdEvents::Unsubscribe(m_subs[6]);
    AdEvents::Unsubscribe(m_subs[7]);
    // Forgets the ids, so that stale ones are not handed back to the lists later. OnEnable fills
    // all eight slots again.
    for (int& s : m_subs) s = 0;
}

void AdsManager::OnStart() { Initialize(); }

void AdsManager::OnDestroy() {
    // The test keeps the destruction of a second manager from unregistering the one in use.
    if (m_Instance == this) m_Instance.Reset();
}

void AdsManager::OnQuit() { Analytics::LogSessionEndEvent(); }

// Tells by type whether the primary slot holds something other than the development network. An
// empty slot also gives true, since the cast of a null pointer is null; callers that need a
// network must test the handle themselves.
bool AdsManager::PrimaryIsMediation() const { return dynamic_cast<EditorAdNetwork*>(adNetwork.Get()) == nullptr; }

void AdsManager::Initialize() {
    // The swap comes first because PrimaryIsMediation and the start below both read adNetwork.
    // Without a development network the scene's choice stays.
    if (s_useEditorNetwork && editorAdNetwork.Get()) adNetwork = editorAdNetwork;
    // The comparison is strict: with the default of 400, a reading of 400 MB leaves the primary
    // network off and 401 turns it on. The reading is taken once, so the mode holds for the rest
    // of the run even if memory changes.
    if (GetAvailRam() > float(Init_MemoryThreshold)) {
        isMaxAvailable = true;
        if (IAdNetwork* n = adNetwork.Get()) {
            n->isAdmobOnly = false;
            n->Initialize();
            // The development network has no SDK to wait for: it is ready once started.
            if (!PrimaryIsMediation()) {
                isMaxInitialized = true;
                StartRoutine(WaitForBannerInit());
            }
        }
    }
    if (IAdNetwork* n = admobAdNetwork.Get()) {
        // The mode is set before Initialize so that the network can already read it while
        // starting.
        n->isAdmobOnly = !isMaxAvailable;
        n->Initialize();
    }
    // In this mode OnMaxInitialized returns early and would never start the banner wait, so it is
    // started here.
    if (!isMaxAvailable) StartRoutine(WaitForBannerInit());
    // Start-up counts as a full-screen ad for pacing. With interstitialAdDelay at 30, a start at
    // clock time 100 allows the first interstitial from 130 on.
    lastDisplayInterstitialTime = AdClock::Now();
    canShowAppOpenAd = true;
}

void AdsManager::OnMaxInitialized(const MaxSdkConfiguration& config) {
    if (!isMaxAvailable || !PrimaryIsMediation()) return; // the mediation network was not started here
    isMaxInitialized = config.IsSuccessfullyInitialized;
    // Runs even when the SDK reports failure, because the banner refresh also serves the direct
    // network.
    StartRoutine(WaitForBannerInit());
    nudge::Log::Info("Max:>>>>Max Init Success<<<<");
}

// Opens banner display once a scene other than the one at index 0 is active. The flag lets only
// the first start through, so a repeated SDK event cannot add a second refresh timer. The refresh
// runs after 1 s and then every 10 s, at about 1, 11 and 21 s. The collapsible setting is read
// once here; in that mode there is no timer, and load events bring the banner up.
nudge::Routine AdsManager::WaitForBannerInit() {
    if (m_bannerWaitStarted) co_return;
    m_bannerWaitStarted = true;
    co_await nudge::WaitUntil(
        [] { return nudge::Engine::HasCurrent() && nudge::Engine::Current().ActiveSceneIndex() > 0; });
    canShowBanner = true;
    if (!RemoteConfig::enableCollapsibleBanner) InvokeRepeating([this] { RefreshBannerAd(); }, 1.0f, 10.0f);
}

// `until` is a point on the ad clock, not a duration: callers pass Now() plus the delay. Both
// parameters are taken by value because the coroutine outlives the call that started it.
nudge::Routine AdsManager::AfterRealSeconds(double until, std::function<void()> fn) {
    co_await nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    fn();
}

float AdsManager::GetAvailRam() { return RamInfo::GetAvailableRam(); }

// --- gates --------------------------------------------------------------------------------------

bool AdsManager::CanShowAdInThisLevel() {
    // With adStartLevel at 3, a CurrentLevel of 2 gives 3 > 3 and refuses, while 3 gives 4 > 3 and
    // allows.
    return vandrel::tools::GlobalPrefs::CurrentLevel() + 1 > RemoteConfig::adStartLevel;
}

// timePassedSinceLastInter is refreshed only when the earlier checks pass, so after a refusal by
// internet, memory or level it keeps its older value. The delay is inclusive: with 30 set, 29.9 s
// refuses and 30 s allows.
bool AdsManager::IsInterCanBeSeenAfterLastInter() {
    if (!Utility::IsInternetAvailable()) return false;
    if (!(GetAvailRam() > float(AdShow_MemoryThershold))) return false;
    if (!CanShowAdInThisLevel()) return false;
    timePassedSinceLastInter = AdClock::Now() - lastDisplayInterstitialTime;
    return timePassedSinceLastInter >= double(RemoteConfig::interstitialAdDelay);
}

// Differs from the normal pacing check in that it needs a loaded ad and does not look at memory.
// It writes the same timePassedSinceLastInter field, so the last of the two to run decides its
// value.
bool AdsManager::IsQuickInterCanBeSeenAfterLastInter() {
    if (!Utility::IsInternetAvailable() || !CanShowAdInThisLevel() || !IsInterstitialAdLoaded()) return false;
    timePassedSinceLastInter = AdClock::Now() - lastDisplayInterstitialTime;
    return timePassedSinceLastInter >= double(RemoteConfig::interstitialQuickAdDelay);
}

bool AdsManager::IsAdmobInterAdLoaded() {
    IAdNetwork* n = admobAdNetwork.Get();
    return n && n->IsInterstitialAdLoaded();
}

// isMaxAvailable says the primary network was chosen at start-up, isMaxInitialized that it
// reported ready. The development network gets both flags in Initialize and so passes here as
// well.
bool AdsManager::IsMaxInterAdLoaded() {
    IAdNetwork* n = adNetwork.Get();
    return isMaxAvailable && isMaxInitialized && n && n->IsInterstitialAdLoaded();
}

bool AdsManager::IsInterstitialAdLoaded() { return IsAdmobInterAdLoaded() || IsMaxInterAdLoaded(); }

bool AdsManager::IsAdmobRewardedAdLoaded() {
    IAdNetwork* n = admobAdNetwork.Get();
    return n && n->IsRewardedAdLoaded();
}

bool AdsManager::IsMaxRewardedAdLoaded() {
    IAdNetwork* n = adNetwork.Get();
    return isMaxAvailable && isMaxInitialized && n && n->IsRewardedAdLoaded();
}

bool AdsManager::IsRewardedAdLoaded() { return IsAdmobRewardedAdLoaded() || IsMaxRewardedAdLoaded(); }

// App-open ads come from the direct network alone, so the primary slot is not asked.
bool AdsManager::IsAppOpenLoaded() {
    IAdNetwork* n = admobAdNetwork.Get();
    return n && n->IsAdAvailable();
}

// --- interstitials ------------------------------------------------------------------------------

bool AdsManager::CallInterstitial(AdsPlacement placement, Action actionToCall, bool /*isQuickAd*/) {
    // Recorded before the gates, so a recorder sees refused requests too.
    Record(std::string("CallInterstitial(") + AdsPlacementName(placement) + ")");
    if (!Utility::IsInternetReachable()) return false;
    if (!CanShowAdInThisLevel()) return false;
    if (GetAvailRam() <= float(AdShow_MemoryThershold)) return false;
    return CallInterstitialAd(placement, std::move(actionToCall), false);
}

bool AdsManager::CallInterstitialAd(AdsPlacement placement, Action action, bool /*isQuickAd*/) {
    try {
        // Pacing is evaluated first, so timePassedSinceLastInter is brought up to date even when
        // canShowInterstitial then refuses. The tried event is logged only for requests that get
        // past both.
        if (!IsInterCanBeSeenAfterLastInter() || !canShowInterstitial) return false;
        Analytics::LogInterstitialTriedEvent(ModeLabel());
        if (IsInterstitialAdLoaded() && canShowInterstitial) {
            // The continuation is stored and the gate shut before the show call. If a network
            // reported the close from inside that call, OnInterstitialClosed would already find
            // the continuation, and its reopening of the gate would not be overwritten.
            actionToCallOnInterstitialClose = std::move(action);
            canShowInterstitial = false;
            ShowInterstitial(AdsPlacementName(placement));
            StartInterstitialTimeOut();
            return true;
        }
        // Nothing is loaded, so the game goes on at once. The result is false here as well as for
        // a refusal, where the action is dropped; callers cannot tell from it whether the action
        // ran.
        if (action) action();
        return false;
    } catch (const std::exception& e) {
        nudge::Log::Warning(std::string("interstitial request failed: ") + e.what());
        return false;
    }
}

// Tries the primary network, then falls back to the direct one. If the primary has nothing and the
// direct network is loaded, analytics get failed for MaxAdNetwork, then success and shown for
// AdmobAdNetwork. The app-open gate is shut first, since AppStateChanged would otherwise ask for
// an app-open ad if the app came to the foreground during this one.
void AdsManager::ShowInterstitial(const std::string& placement) {
    canShowAppOpenAd = false;
    if (isMaxAvailable) {
        if (IsMaxInterAdLoaded()) {
            Analytics::LogInterstitialSuccessEvent(AdNetwork::MaxAdNetwork);
            adNetwork->ShowInterstitial(placement);
            Analytics::LogInterstitialShownEvent(placement, AdNetwork::MaxAdNetwork);
            return;
        }
        Analytics::LogInterstitialFailedEvent(AdNetwork::MaxAdNetwork);
    }
    const AdNetwork n = AdmobLabel();
    if (IsAdmobInterAdLoaded()) {
        Analytics::LogInterstitialSuccessEvent(n);
        admobAdNetwork->ShowInterstitial(placement);
        Analytics::LogInterstitialShownEvent(placement, n);
    } else {
        Analytics::LogInterstitialFailedEvent(n);
    }
}

void AdsManager::StartInterstitialTimeOut() {
    // Drops a time-out left from an earlier ad, which could otherwise fire early and run the new
    // ad's continuation.
    StopInterstitialTimeOut();
    m_timeOut = StartRoutine(InterstitialTimeOut(AdClock::Now() + kInterstitialTimeOutSeconds));
}

void AdsManager::StopInterstitialTimeOut() {
    if (m_timeOut) StopRoutine(m_timeOut);
    m_timeOut = 0;
}

nudge::Routine AdsManager::InterstitialTimeOut(double until) {
    co_await nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    // Cleared before the action runs, because the action may lead to StopInterstitialTimeOut,
    // which would then try to stop the very routine that is executing.
    m_timeOut = 0;
    Record("InterstitialTimeOut()");
    // Taken out and cleared before the call, so it runs once. If the time-out fires at 60 s and
    // the close arrives at 70 s, OnInterstitialClosed finds no action left. The explicit nullptr
    // is needed because a moved-from std::function has an unspecified value.
    Action action = std::move(actionToCallOnInterstitialClose);
    actionToCallOnInterstitialClose = nullptr;
    if (action) action();
}

// Gate and pacing time are set before the action runs, so an action that asks for another
// interstitial is measured from this close and is refused while a delay above zero has not passed.
// Rewarded ads of the primary network end here too, so they restart the pacing as well.
void AdsManager::OnInterstitialClosed() {
    Record("OnInterstitialClosed()");
    StopInterstitialTimeOut();
    canShowInterstitial = true;
    lastDisplayInterstitialTime = AdClock::Now();
    Action action = std::move(actionToCallOnInterstitialClose);
    actionToCallOnInterstitialClose = nullptr;
    if (action) action();
    // Comes after the action, so a time scale set inside the action is overwritten with 1.
    nudge::Time::SetTimeScale(1.0f);
}

void AdsManager::OnAdmobInterstitialClosed() {
    OnInterstitialClosed();
    // The app-open gate opens later than the interstitial gate: a foreground event in the first 3
    // s after the close still finds it shut.
    Invoke([this] { canShowAppOpenAd = true; }, 3.0f);
}

// Handles the hidden event of both rewarded ads and interstitials. Events are ignored when the
// primary network was not started or the development network holds its slot.
void AdsManager::OnMaxAdHidden(const std::string&, const MaxAdInfo&) {
    if (!isMaxAvailable || !PrimaryIsMediation()) return;
    OnInterstitialClosed();
    Invoke([this] { canShowAppOpenAd = true; }, 3.0f);
}

// No close will follow an ad that never came up, so the continuation runs now instead of after the
// 60 s time-out. The pacing time is left as it was, since no ad was seen.
void AdsManager::OnInterstitialFailedToDisplay(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    if (!isMaxAvailable || !PrimaryIsMediation()) return;
    StopInterstitialTimeOut();
    Action action = std::move(actionToCallOnInterstitialClose);
    actionToCallOnInterstitialClose = nullptr;
    if (action) action();
}

// --- rewarded -----------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd(const std::string& placement, RewardCallback callback) {
    // Rewarded ads skip the level and pacing checks; only internet and memory can refuse them. A
    // refusal returns without calling the callback.
    Record("ShowRewardedAd(" + placement + ")");
    if (!Utility::IsInternetReachable()) return;
    if (GetAvailRam() <= float(AdShow_MemoryThershold)) return;
    try {
        Analytics::LogRewardedVideoTriedEvent(ModeLabel());
        if (IsMaxRewardedAdLoaded()) {
            Analytics::LogRewardedVideoSuccessEvent(AdNetwork::MaxAdNetwork);
            nudge::Log::Info(" >>> isMaxAvailable " + adNetwork->ToString());
            canShowAppOpenAd = false;
            // Placement and callback are captured by value because the network may call back after
            // this function has returned. The shown event is logged only when the reward was
            // earned, and before the caller hears of it.
            adNetwork->ShowRewardedAd(placement, [placement, callback](bool success) {
                if (success) Analytics::LogRewardedVideoShownEvent(placement, AdNetwork::MaxAdNetwork);
                if (callback) callback(success);
            });
            return;
        }
        nudge::Log::Info("IsMaxRewardedAdLoaded False");
        if (isMaxAvailable) Analytics::LogRewardedVideoFailedEvent(AdNetwork::MaxAdNetwork);
        // Asked once and kept, so the log line and the branch below rest on the same answer.
        const bool admobReady = IsAdmobRewardedAdLoaded();
        nudge::Log::Info(std::string("IsAdmobRewardedAdLoaded ") + (admobReady ? "True" : "False"));
        const AdNetwork n = AdmobLabel();
        if (admobReady) {
            Analytics::LogRewardedVideoSuccessEvent(n);
            canShowAppOpenAd = false;
            admobAdNetwork->ShowRewardedAd(placement, [placement, n, callback](bool success) {
                if (success) Analytics::LogRewardedVideoShownEvent(placement, n);
                if (callback) callback(success);
            });
        } else {
            Analytics::LogRewardedVideoFailedEvent(n);
            // Neither network had an ad, so the caller is told at once and can offer something
            // else.
            if (callback) callback(false);
        }
    } catch (const std::exception& e) {
        nudge::Log::Warning(std::string("rewarded request failed: ") + e.what());
    }
}

// --- banners ------------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
    Record("ShowBanner()");
    if (GetAvailRam() <= float(AdShow_MemoryThershold)) return;
    // CollapsibleBanner and SimpleBanner dereference both handles without testing them, so they
    // may only be reached past this check.
    if (!admobAdNetwork.Get() || !adNetwork.Get()) {
        // A manager without its two networks has nothing to show.
        return;
    }
    if (RemoteConfig::enableCollapsibleBanner)
        CollapsibleBanner();
    else
        SimpleBanner();
}

// The direct network comes first here, as the collapsible banner is its feature; the primary one
// is the fallback. The other network's banner is hidden before one is shown, so that two do not
// overlap. If neither has loaded, nothing is hidden or shown.
void AdsManager::CollapsibleBanner() {
    const AdNetwork n = AdmobLabel();
    Analytics::LogBannerTriedEvent(n);
    if (admobAdNetwork->IsBannerAdLoaded()) {
        Analytics::LogBannerLoadSuccessEvent(n);
        if (isMaxInitialized) adNetwork->HideBanner();
        admobAdNetwork->ShowBanner();
        return;
    }
    Analytics::LogBannerLoadFailedEvent(n);
    if (isMaxInitialized && adNetwork->IsBannerAdLoaded()) {
        if (isMaxAvailable) Analytics::LogBannerLoadSuccessEvent(AdNetwork::MaxAdNetwork);
        admobAdNetwork->HideBanner();
        adNetwork->ShowBanner();
        return;
    }
    if (isMaxAvailable) Analytics::LogBannerLoadFailedEvent(AdNetwork::MaxAdNetwork);
}

// The mirror image of CollapsibleBanner: the primary network first, the direct one as fallback.
// The tried event carries the mode label because both networks may be consulted, while later
// events name the one concerned.
void AdsManager::SimpleBanner() {
    Analytics::LogBannerTriedEvent(ModeLabel());
    if (isMaxInitialized && adNetwork->IsBannerAdLoaded()) {
        if (isMaxAvailable) Analytics::LogBannerLoadSuccessEvent(AdNetwork::MaxAdNetwork);
        admobAdNetwork->HideBanner();
        adNetwork->ShowBanner();
        return;
    }
    if (isMaxAvailable) Analytics::LogBannerLoadFailedEvent(AdNetwork::MaxAdNetwork);
    const AdNetwork n = AdmobLabel();
    if (!admobAdNetwork->IsBannerAdLoaded()) {
        Analytics::LogBannerLoadFailedEvent(n);
        return;
    }
    Analytics::LogBannerLoadSuccessEvent(n);
    if (isMaxInitialized) adNetwork->HideBanner();
    admobAdNetwork->ShowBanner();
}

// Hides on both networks, since either may be the one showing. The primary is left alone until it
// is initialized.
void AdsManager::HideBanner() {
    Record("HideBanner()");
    if (IAdNetwork* n = adNetwork.Get())
        if (isMaxInitialized) n->HideBanner();
    if (IAdNetwork* n = admobAdNetwork.Get()) n->HideBanner();
}

// Hiding first makes ShowBanner choose afresh, so the banner can move to the other network when
// its ad has become ready. If memory is too low by then, ShowBanner returns early and the banner
// stays hidden until a later call.
void AdsManager::RefreshBannerAd() {
    Record("RefreshBannerAd()");
    HideBanner();
    ShowBanner();
}

// Shows a primary banner as soon as it loads, once WaitForBannerInit has opened display. In
// collapsible mode a loaded direct banner keeps its place.
void AdsManager::Banner_OnAMaxdLoadedEvent(const std::string&, const MaxAdInfo&) {
    if (!canShowBanner || !isMaxAvailable || !adNetwork.Get() || !admobAdNetwork.Get()) return;
    if (RemoteConfig::enableCollapsibleBanner && admobAdNetwork->IsBannerAdLoaded()) return;
    admobAdNetwork->HideBanner();
    adNetwork->ShowBanner();
}

// Acts only in collapsible mode, where no timer would pick the banner up. In simple mode the
// repeating refresh does that.
void AdsManager::AdmobBannerLoaded() {
    if (!canShowBanner || !RemoteConfig::enableCollapsibleBanner || !admobAdNetwork.Get()) return;
    if (IAdNetwork* n = adNetwork.Get()) n->HideBanner();
    admobAdNetwork->ShowBanner();
}

// --- medium rectangles --------------------------------------------------------------------------

void AdsManager::ShowMRec(const std::string& placement) {
    Record("ShowMRec(" + placement + ")");
    // Set before the loaded check, so it records that a rectangle was asked for, even when none
    // could be shown.
    isMrecShowing = true;
    Analytics::LogMrecTriedEvent(ModeLabel());
    IAdNetwork* n = adNetwork.Get();
    if (isMaxAvailable && n && n->IsMrecAdLoaded()) {
        Analytics::LogMrecLoadSuccessEvent(AdNetwork::MaxAdNetwork);
        n->ShowMRec(placement);
    }
}

void AdsManager::HideMRec(const std::string& placement) {
    Record("HideMRec(" + placement + ")");
    isMrecShowing = false;
    ByteBrewAnalyticsManager::LogMRecHideEvent(placement);
    GAManager::LogMRecHideEvent(placement);
    if (IAdNetwork* n = adNetwork.Get())
        if (isMaxInitialized) n->HideMRec();
}

// --- app-open -----------------------------------------------------------------------------------

void AdsManager::AppStateChanged(bool foreground) {
    // Only the return to the foreground matters; going to the background is ignored.
    if (foreground && RemoteConfig::enableAppOpen) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    Record("ShowAppOpenAd()");
    // The gate is read now and not again when the delay ends. Whether an ad is ready is not tested
    // here either; the request simply goes to the direct network.
    if (!canShowAppOpenAd) return;
    nudge::Handle<AdsManager> self(this);
    StartRoutine(AfterRealSeconds(AdClock::Now() + 0.25, [self] {
        if (AdsManager* m = self.Get())
            if (IAdNetwork* n = m->admobAdNetwork.Get()) n->ShowAppOpen();
    }));
}

// --- test operations ----------------------------------------------------------------------------

void AdsManager::ShowMobRewarded() {
    // There is no caller to reward, so a callback that does nothing is passed.
    if (IAdNetwork* n = admobAdNetwork.Get()) n->ShowRewardedAd("test_rv", [](bool) {});
}
void AdsManager::ShowMobInter() {
    if (IAdNetwork* n = admobAdNetwork.Get()) n->ShowInterstitial("test_inter");
}
void AdsManager::ShowMobBanner() {
    if (IAdNetwork* n = admobAdNetwork.Get()) n->ShowBanner();
}
void AdsManager::HideMobBanner() {
    if (IAdNetwork* n = admobAdNetwork.Get()) n->HideBanner();
}
void AdsManager::ShowMobMrecBanner() {
    if (IAdNetwork* n = admobAdNetwork.Get()) n->ShowMRec("test");
}
void AdsManager::HideMobMrecBanner() {
    if (IAdNetwork* n = admobAdNetwork.Get()) n->HideMRec();
}
void AdsManager::ShowRewarded() {
    // This and the operations below address whatever holds the primary slot, which is the
    // development network after a swap in Initialize.
    if (IAdNetwork* n = adNetwork.Get()) n->ShowRewardedAd("test_rv", [](bool) {});
}
void AdsManager::ShowInter() {
    if (IAdNetwork* n = adNetwork.Get()) n->ShowInterstitial("test_inter");
}
void AdsManager::ShowMaxBanner() {
    if (IAdNetwork* n = adNetwork.Get()) n->ShowBanner();
}
void AdsManager::HideMaxBanner() {
    if (IAdNetwork* n = adNetwork.Get()) n->HideBanner();
}
void AdsManager::ShowMrecBanner() {
    if (IAdNetwork* n = adNetwork.Get()) n->ShowMRec("test");
}
void AdsManager::HideMrecBanner() {
    if (IAdNetwork* n = adNetwork.Get()) n->HideMRec();
}

// --- content ------------------------------------------------------------------------------------

void AdsManager::Describe(nudge::TypeBuilder<AdsManager>& t) {
    // The strings are the names content uses for these members. Renaming a member in C++ must
    // leave its string alone, unusual spelling included, or content written with the old name no
    // longer matches.
    t.Field("Init_MemoryThreshold", &AdsManager::Init_MemoryThreshold);
    t.Field("AdShow_MemoryThershold", &AdsManager::AdShow_MemoryThershold);
    t.Field("adNetwork", &AdsManager::adNetwork);
    t.Field("admobAdNetwork", &AdsManager::admobAdNetwork);
    t.Field("editorAdNetwork", &AdsManager::editorAdNetwork);
    t.Operation("ShowBanner", &AdsManager::ShowBanner);
    t.Operation("HideBanner", &AdsManager::HideBanner);
    t.Operation("RefreshBannerAd", &AdsManager::RefreshBannerAd);
    t.Operation("ShowMRec", &AdsManager::ShowMRec);
    t.Operation("HideMRec", &AdsManager::HideMRec);
    t.Operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd);
    t.Operation("OnInterstitialClosed", &AdsManager::OnInterstitialClosed);
    t.Operation("SetRamThreshold", &AdsManager::SetRamThreshold);
    t.Operation("ShowMobRewarded", &AdsManager::ShowMobRewarded);
    t.Operation("ShowMobInter", &AdsManager::ShowMobInter);
    t.Operation("ShowMobBanner", &AdsManager::ShowMobBanner);
    t.Operation("HideMobBanner", &AdsManager::HideMobBanner);
    t.Operation("ShowMobMrecBanner", &AdsManager::ShowMobMrecBanner);
    t.Operation("HideMobMrecBanner", &AdsManager::HideMobMrecBanner);
    t.Operation("ShowRewarded", &AdsManager::ShowRewarded);
    t.Operation("ShowInter", &AdsManager::ShowInter);
    t.Operation("ShowMaxBanner", &AdsManager::ShowMaxBanner);
    t.Operation("HideMaxBanner", &AdsManager::HideMaxBanner);
    t.Operation("ShowMrecBanner", &AdsManager::ShowMrecBanner);
    t.Operation("HideMrecBanner", &AdsManager::HideMrecBanner);
}

NUDGE_REGISTER_COMPONENT(AdsManager)

} // namespace monetization
