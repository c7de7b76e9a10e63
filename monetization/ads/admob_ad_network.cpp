/*
 * Drives the AdMob SDK for interstitial, rewarded, banner, medium rectangle and app-open ads.
 * Initialize copies the unit ids, passes through the consent steps when AdMob is the only network,
 * and ends in InitAdmob, whose callback starts the first loads one after another. Loaded ads wait
 * in members until a show call uses them, and closing a full-screen ad requests the next one. SDK
 * callbacks reach the component through a handle, since they can arrive after it is destroyed.
 * Paid events from all formats meet in PayTo.
 */
#include "monetization/ads/admob_ad_network.h"

#include <algorithm>
#include <exception>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "monetization/ads/ad_clock.h"
#include "monetization/ads/ad_events.h"
#include "monetization/ads/sim/admob_banner_view.h"
#include "monetization/ads/sim/admob_full_screen_ad.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/analytics/byte_brew_analytics_manager.h"
#include "monetization/analytics/ga_manager.h"
#include "monetization/analytics/revenue_events_manager.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"

namespace monetization {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
// The consent request's test-device entry: a placeholder that matches no real device.
constexpr const char* kConsentTestDevice = "TEST-DEVICE-HASHED-ID";
} // namespace

// Only these progress messages depend on debugLogs; load and consent errors are logged regardless.
void AdmobAdNetwork::DebugMsg(const std::string& msg) const {
    if (debugLogs) nudge::Log::Info("_[Admob]_: " + msg);
}

// Doubles with each attempt up to 64 seconds: attempt 1 gives 2, attempt 3 gives 8, attempt 6 and
// above 64. The clamp also keeps the shift count in range, since shifting by a negative or too
// large count is undefined.
double AdmobAdNetwork::RetryDelay(int attempt) { return double(1 << std::min(std::max(attempt, 0), 6)); }

void AdmobAdNetwork::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    if (_mrecView) _mrecView->Destroy();
}

// The impression record tells the revenue report which ad unit and format earned the value.
void AdmobAdNetwork::PayTo(const AdmobAdValue& value, const AdImpressionData& imp) {
    RevenueEventsManager::ReportRevenue_Admob(value, imp);
}

// --- start-up and consent -----------------------------------------------------------------------

void AdmobAdNetwork::Initialize() {
    // Set before the SDK starts, because the callbacks below change members and engine objects
    // without any locking.
    AdmobSdk::SetRaiseAdEventsOnMainThread(true);
    // The load methods read these copies, so they must be filled before InitAdmob. A later change
    // to the content fields has no effect until Initialize runs again.
    BOTTOM_BANNER_AD_UNIT_ID = bannerAdUnitId;
    APP_OPEN_AD_UNIT_ID = appOpenAdUnitId;
    INTER_AD_UNIT_ID = interAdUnitId;
    REWARDED_AD_UNIT_ID = rewardedAdUnitId;
    MREC_AD_UNIT_ID = mrecAdUnitId;
    DebugMsg(std::string("isAdmobOnly ") + TrueFalse(isAdmobOnly));
    // Beside another network the consent steps are skipped here and the SDK starts at once.
    if (!isAdmobOnly) {
        InitAdmob();
        return;
    }
    DebugMsg("ShowConsentBeforeInit()");
    AdmobConsentRequest request;
    request.debugGeography = "EEA";
    request.testDeviceHashedIds = {kConsentTestDevice};
    nudge::Handle<AdmobAdNetwork> self(this);
    AdmobSdk::UpdateConsentInfo(request, [self](const std::string* error) {
        if (AdmobAdNetwork* n = self.Get()) n->OnConsentInfoUpdated(error);
    });
}

// An error stops the start-up, so InitAdmob is not reached and no ad is requested. Any status
// other than Required goes on to InitAdmob. Required with a form available loads that form first;
// Required without one goes no further.
void AdmobAdNetwork::OnConsentInfoUpdated(const std::string* error) {
    if (error) {
        nudge::Log::Error(*error);
        return;
    }
    DebugMsg("OnConsentInfoUpdated.ConsentStatus: " + AdmobSdk::ConsentStatus());
    DebugMsg(std::string("OnConsentInfoUpdated.IsConsentFormAvailable: ") +
             TrueFalse(AdmobSdk::IsConsentFormAvailable()));
    if (AdmobSdk::ConsentStatus() != "Required") {
        InitAdmob();
    } else if (AdmobSdk::IsConsentFormAvailable()) {
        nudge::Handle<AdmobAdNetwork> self(this);
        AdmobSdk::LoadConsentForm([self](std::optional<AdmobConsentForm> form, const std::string* err) {
            if (AdmobAdNetwork* n = self.Get()) n->OnLoadConsentForm(form, err);
        });
    }
}

void AdmobAdNetwork::OnLoadConsentForm(std::optional<AdmobConsentForm> form, const std::string* error) {
    DebugMsg("OnLoadConsentForm()");
    if (error) {
        nudge::Log::Error(*error);
        return;
    }
    // The form is kept in a member because showing it is a separate step. A load that brings
    // neither form nor error leaves a form stored earlier in place.
    if (form)
        _consentForm = form;
    else
        DebugMsg("unknown error");
    DebugMsg("ConsentInformation.ConsentStatus: " + AdmobSdk::ConsentStatus());
    // The status is read afresh after the load. While it is still Required the start-up continues
    // in OnFormDismissed, otherwise right here.
    if (AdmobSdk::ConsentStatus() == "Required") {
        if (_consentForm) {
            nudge::Handle<AdmobAdNetwork> self(this);
            AdmobSdk::ShowConsentForm(*_consentForm, [self](const std::string* err) {
                if (AdmobAdNetwork* n = self.Get()) n->OnFormDismissed(err);
            });
        }
    } else {
        InitAdmob();
    }
}

// Last step of the consent route: a dismissal without an error lets the SDK start.
void AdmobAdNetwork::OnFormDismissed(const std::string* error) {
    DebugMsg("OnFormDismissed() ");
    if (error) {
        nudge::Log::Error(*error);
        return;
    }
    InitAdmob();
}

void AdmobAdNetwork::InitAdmob() {
    DebugMsg("InitAdmob ");
    nudge::Handle<AdmobAdNetwork> self(this);
    // Loads wait for the SDK's completion callback. The test device is configured before
    // StartUpLoads, so that it already applies to the first request.
    AdmobSdk::Initialize([self] {
        AdmobAdNetwork* n = self.Get();
        if (!n) return;
        AdmobSdk::SetRequestConfiguration({n->testDeviceId});
        n->StartRoutine(n->StartUpLoads());
    });
}

// Spreads the first requests out: app-open at once, banner after about one second, interstitial
// after two, rewarded after three. It waits for time only, not for the result of a load. The
// medium rectangle is not part of this and is prepared on demand by ShowMRec.
nudge::Routine AdmobAdNetwork::StartUpLoads() {
    // Each call works out its own deadline from AdClock, so the pauses add up instead of ending
    // together.
    auto second = [] {
        const double until = AdClock::Now() + 1.0;
        return nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    };
    LoadAppOpenAd();
    co_await second();
    LoadBanner();
    co_await second();
    LoadInterstitialAd();
    co_await second();
    LoadRewardedAd();
}

// Takes the counter by reference and raises it before computing the delay, so the first failure
// waits 2 seconds and the second 4. The load's success callback sets the counter back to 0, which
// makes the next series of failures start short again.
void AdmobAdNetwork::Retry(int& attempt, void (AdmobAdNetwork::*load)()) {
    attempt += 1;
    Invoke([this, load] { (this->*load)(); }, float(RetryDelay(attempt)));
}

// --- interstitial -------------------------------------------------------------------------------

void AdmobAdNetwork::LoadInterstitialAd() {
    // The paid callback reads this record when the payment arrives, so it is filled before the ad
    // can exist.
    interImp = {INTER_AD_UNIT_ID, AdFormat::Interstitial};
    nudge::Handle<AdmobAdNetwork> self(this);
    AdmobFullScreenAd::Load(AdFormat::Interstitial, INTER_AD_UNIT_ID, AdmobAdRequest{},
                            [self](std::shared_ptr<AdmobFullScreenAd> ad, const std::string* error) {
                                AdmobAdNetwork* n = self.Get();
                                if (!n) return;
                                // A missing ad counts as a failure even without an error text.
                                if (error || !ad) {
                                    n->Retry(n->_retryInterstitialAttempt, &AdmobAdNetwork::LoadInterstitialAd);
                                    return;
                                }
                                n->_retryInterstitialAttempt = 0;
                                n->_interstitialAd = ad;
                                ad->OnAdPaid = [self](const AdmobAdValue& v) {
                                    if (AdmobAdNetwork* m = self.Get()) m->PayTo(v, m->interImp);
                                };
                                ad->OnAdFullScreenContentClosed = [self] {
                                    nudge::Log::Info("Unskippable Interstitial Ad Info: admob");
                                    // Listeners hear of the close before the next load is
                                    // requested.
                                    AdEvents::DoFireOnAdmobAdClosed();
                                    if (AdmobAdNetwork* m = self.Get()) m->LoadInterstitialAd();
                                };
                                // A failed show also sends the closed event, so listeners get the
                                // same signal as after a normal close.
                                ad->OnAdFullScreenContentFailed = [](const std::string&) {
                                    AnalyticsManager::LogInterVideoDisplayFailedEvent(AdNetwork::AdmobAdNetwork);
                                    AdEvents::DoFireOnAdmobAdClosed();
                                };
                            });
}

// The pointer stays set after a show, so holding an ad is not enough; CanShowAd decides whether it
// is still usable.
bool AdmobAdNetwork::IsInterstitialAdLoaded() { return _interstitialAd && _interstitialAd->CanShowAd(); }

// The placement is ignored. Without a ready ad nothing happens and no event is sent.
void AdmobAdNetwork::ShowInterstitial(const std::string&) {
    if (IsInterstitialAdLoaded()) _interstitialAd->Show();
}

// --- rewarded -----------------------------------------------------------------------------------

void AdmobAdNetwork::LoadRewardedAd() {
    rewardedImp = {REWARDED_AD_UNIT_ID, AdFormat::Rewarded};
    nudge::Handle<AdmobAdNetwork> self(this);
    AdmobFullScreenAd::Load(AdFormat::Rewarded, REWARDED_AD_UNIT_ID, AdmobAdRequest{},
                            [self](std::shared_ptr<AdmobFullScreenAd> ad, const std::string* error) {
                                AdmobAdNetwork* n = self.Get();
                                if (!n) return;
                                if (error || !ad) {
                                    nudge::Log::Error("Rewarded ad failed to load an ad with error : " +
                                                      (error ? *error : std::string("no ad")));
                                    n->Retry(n->_retryRewardedAttempt, &AdmobAdNetwork::LoadRewardedAd);
                                    return;
                                }
                                n->_retryRewardedAttempt = 0;
                                n->rewardedAd = ad;
                                // The rewarded ad's events run in the SDK's next update.
                                ad->OnAdPaid = [self](const AdmobAdValue& v) {
                                    // The value is captured by copy, because the reference need
                                    // not outlive this callback while the report runs later.
                                    AdmobSdk::RunOnNextUpdate([self, v] {
                                        if (AdmobAdNetwork* m = self.Get()) m->PayTo(v, m->rewardedImp);
                                    });
                                };
                                ad->OnAdFullScreenContentClosed = [self] {
                                    AdmobSdk::RunOnNextUpdate([self] {
                                        // Here the reload is requested before the closed event
                                        // goes out, the reverse of the interstitial's order.
                                        if (AdmobAdNetwork* m = self.Get()) m->LoadRewardedAd();
                                        AdEvents::DoFireOnAdmobAdClosed();
                                    });
                                };
                                ad->OnAdFullScreenContentFailed = [](const std::string&) {
                                    AdmobSdk::RunOnNextUpdate([] {
                                        AnalyticsManager::LogRewardedVideoDisplayFailedEvent(AdNetwork::AdmobAdNetwork);
                                    });
                                };
                            });
}

bool AdmobAdNetwork::IsRewardedAdLoaded() { return rewardedAd && rewardedAd->CanShowAd(); }

// Without a ready ad the callback is neither stored nor called, so a caller that needs an answer
// must check IsRewardedAdLoaded first.
void AdmobAdNetwork::ShowRewardedAd(const std::string&, RewardCallback callback) {
    if (!IsRewardedAdLoaded()) return;
    rewardedCallBack = std::move(callback);
    nudge::Handle<AdmobAdNetwork> self(this);
    rewardedAd->Show([self] {
        if (AdmobAdNetwork* n = self.Get()) {
            // The callback is moved out and the member cleared before the call. It therefore runs
            // once, and a new callback stored while it runs is not wiped afterwards.
            RewardCallback cb = std::move(n->rewardedCallBack);
            n->rewardedCallBack = nullptr;
            if (cb) cb(true);
        }
        AdEvents::DoFireOnAdmobAdClosed();
    });
}

// --- banner -------------------------------------------------------------------------------------

void AdmobAdNetwork::CreateBannerView() {
    DebugMsg("CreateBannerView");
    // An existing view is destroyed first, so that replacing the pointer does not leave an old
    // banner behind.
    if (_bannerView) DestroyBanner();
    _bannerView = AdmobBannerView::Create(BOTTOM_BANNER_AD_UNIT_ID, AdFormat::Banner);
    bannerImp = {BOTTOM_BANNER_AD_UNIT_ID, AdFormat::Banner};
    nudge::Handle<AdmobAdNetwork> self(this);
    _bannerView->OnBannerAdLoaded = [self] {
        AdmobAdNetwork* n = self.Get();
        if (!n) return;
        n->DebugMsg("OnBannerAdLoaded");
        n->isBannerLoaded = true;
        n->initComplete = true;
        AdEvents::DoFireAdmobBannerLoaded();
        // Without an engine, or in scene index 0 or below, a freshly loaded banner is hidden; from
        // index 1 on its visibility is left alone. The view is checked again because a listener of
        // the event just sent may have destroyed it.
        if (!nudge::Engine::HasCurrent() || nudge::Engine::Current().ActiveSceneIndex() <= 0)
            if (n->_bannerView) n->_bannerView->Hide();
    };
    _bannerView->OnBannerAdLoadFailed = [self](const std::string& error) {
        if (AdmobAdNetwork* n = self.Get()) {
            n->DebugMsg("Banner view failed to load an ad with error : " + error);
            n->isBannerLoaded = false;
        }
    };
    _bannerView->OnAdPaid = [self](const AdmobAdValue& v) {
        if (AdmobAdNetwork* n = self.Get()) n->PayTo(v, n->bannerImp);
    };
    _bannerView->OnAdClicked = [self] {
        if (AdmobAdNetwork* n = self.Get()) {
            n->DebugMsg("Banner view was clicked.");
            // Clearing the flag makes the next IsBannerAdLoaded call request a fresh banner;
            // closing the banner's full-screen content does the same.
            n->isBannerLoaded = false;
        }
    };
    _bannerView->OnAdFullScreenContentOpened = [self] {
        if (AdmobAdNetwork* n = self.Get()) n->DebugMsg("Banner view full screen content opened.");
    };
    _bannerView->OnAdFullScreenContentClosed = [self] {
        if (AdmobAdNetwork* n = self.Get()) {
            n->isBannerLoaded = false;
            n->DebugMsg("Banner view full screen content closed.");
        }
    };
}

void AdmobAdNetwork::LoadBanner() {
    // Offline, neither a view nor a request is made.
    if (!Utility::IsInternetAvailable()) return;
    if (!_bannerView) CreateBannerView();
    AdmobAdRequest request;
    // The setting is read for each request, so a changed remote value applies from the next load.
    if (RemoteConfig::enableCollapsibleBanner) {
        request.extras["collapsible"] = "bottom";
        DebugMsg("collapsible banner bottom");
    }
    DebugMsg("Loading banner ad.");
    _bannerView->LoadAd(request);
}

// More than a query: when a view exists but holds no loaded ad, it also starts a load. It returns
// the flag as it stands afterwards, so the answer usually turns true only on a later call. Without
// a view it returns false and requests nothing.
bool AdmobAdNetwork::IsBannerAdLoaded() {
    if (!_bannerView) return false;
    if (!isBannerLoaded) LoadBanner();
    return isBannerLoaded;
}

void AdmobAdNetwork::ShowBanner() {
    DebugMsg("ShowBanner");
    // With no view this only starts a load and logs no shown event; the loaded callback then
    // decides whether the banner stays visible.
    if (!_bannerView) {
        LoadBanner();
        return;
    }
    AnalyticsManager::LogBannerShownEvent(AdNetwork::AdmobAdNetwork);
    _bannerView->Show();
}

void AdmobAdNetwork::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void AdmobAdNetwork::DestroyBanner() {
    if (_bannerView) _bannerView->Destroy();
    // The pointer is emptied because LoadBanner and ShowBanner take a null view as the sign to
    // create a new one.
    _bannerView.reset();
}

// --- medium rectangle ---------------------------------------------------------------------------

void AdmobAdNetwork::CreateMREC() {
    _mrecView = AdmobBannerView::Create(MREC_AD_UNIT_ID, AdFormat::MREC);
    mrecImp = {MREC_AD_UNIT_ID, AdFormat::MREC};
    nudge::Handle<AdmobAdNetwork> self(this);
    _mrecView->OnBannerAdLoaded = [self] {
        AdmobAdNetwork* n = self.Get();
        if (!n) return;
        n->isMRecLoaded = true;
        // Hidden after each load in any scene, unlike the banner, so the rectangle appears only
        // through ShowMRec.
        if (n->_mrecView) n->_mrecView->Hide();
    };
    _mrecView->OnBannerAdLoadFailed = [self](const std::string&) {
        if (AdmobAdNetwork* n = self.Get()) n->isMRecLoaded = false;
    };
    _mrecView->OnAdPaid = [self](const AdmobAdValue& v) {
        if (AdmobAdNetwork* n = self.Get()) n->PayTo(v, n->mrecImp);
    };
    // A new view holds no ad yet and shows nothing.
    _mrecView->Hide();
}

// The first call creates the hidden view and requests nothing; later calls load an ad into it.
void AdmobAdNetwork::LoadMREC() {
    if (!Utility::IsInternetAvailable()) return;
    if (!_mrecView) {
        CreateMREC();
        return;
    }
    _mrecView->LoadAd(AdmobAdRequest{});
    _mrecView->Hide();
}

bool AdmobAdNetwork::IsMrecAdLoaded() { return _mrecView && isMRecLoaded; }

// Can take several calls to show anything: with no view the first one creates it, the next
// requests an ad, and one made after the loaded callback shows it. The analytics events are sent
// only on that last path.
void AdmobAdNetwork::ShowMRec(const std::string& placement) {
    if (!_mrecView || !isMRecLoaded) {
        LoadMREC();
        return;
    }
    ByteBrewAnalyticsManager::LogMRecShownEvent(placement);
    GAManager::LogMRecShownEvent(placement, AdNetwork::AdmobAdNetwork);
    _mrecView->Show();
}

void AdmobAdNetwork::HideMRec() {
    if (_mrecView) _mrecView->Hide();
}

// --- app-open -----------------------------------------------------------------------------------

bool AdmobAdNetwork::IsAppOpenAdAvailable() const {
    // An ad whose age equals the limit already counts as expired, and LoadAppOpenAd may then
    // replace it.
    return appOpenAd && AdClock::Now() - appOpenLoadTime < kAppOpenMaxAgeSeconds;
}

void AdmobAdNetwork::LoadAppOpenAd() {
    // A fresh ad is kept rather than loaded over.
    if (IsAppOpenAdAvailable()) return;
    nudge::Handle<AdmobAdNetwork> self(this);
    try {
        AdmobFullScreenAd::Load(AdFormat::AppOpen, APP_OPEN_AD_UNIT_ID, AdmobAdRequest{},
                                [self](std::shared_ptr<AdmobFullScreenAd> ad, const std::string* error) {
                                    AdmobAdNetwork* n = self.Get();
                                    if (!n) return;
                                    if (error || !ad) {
                                        nudge::Log::Error("app open ad failed to load an ad with error : " +
                                                          (error ? *error : std::string("no ad")));
                                        // Unlike the interstitial and rewarded loads, a failure
                                        // here is logged without scheduling a retry.
                                        return;
                                    }
                                    n->DebugMsg("App open ad loaded with response : " + ad->GetResponseInfo());
                                    // The age counts from the arrival of the ad, not from the
                                    // request.
                                    n->appOpenLoadTime = AdClock::Now();
                                    n->appOpenAd = ad;
                                    n->appOpenImp = {n->APP_OPEN_AD_UNIT_ID, AdFormat::AppOpen};
                                    ad->OnAdPaid = [self](const AdmobAdValue& v) {
                                        if (AdmobAdNetwork* m = self.Get()) m->PayTo(v, m->appOpenImp);
                                    };
                                    ad->OnAdFullScreenContentOpened = [self] {
                                        if (AdmobAdNetwork* m = self.Get()) m->isShowingAppOpenAd = true;
                                    };
                                    // Shared by closing and by a failed show. The ad must be
                                    // dropped before LoadAppOpenAd runs, since that method returns
                                    // early while an unexpired ad is still held.
                                    auto ended = [self] {
                                        AdmobAdNetwork* m = self.Get();
                                        if (!m) return;
                                        m->appOpenAd.reset();
                                        m->isShowingAppOpenAd = false;
                                        m->LoadAppOpenAd();
                                    };
                                    ad->OnAdFullScreenContentClosed = ended;
                                    ad->OnAdFullScreenContentFailed = [ended](const std::string&) { ended(); };
                                });
    } catch (const std::exception&) {
        // a load that cannot even be requested leaves no app-open ad
    }
}

void AdmobAdNetwork::ShowAppOpen() {
    // Availability is tested first because it also proves the pointer is set before CanShowAd is
    // called on it. The showing flag, set by the opened callback, blocks a second show while one
    // is on screen.
    if (IsAppOpenAdAvailable() && !isShowingAppOpenAd && appOpenAd->CanShowAd()) appOpenAd->Show();
}

// --- content ------------------------------------------------------------------------------------

void AdmobAdNetwork::Describe(nudge::TypeBuilder<AdmobAdNetwork>& t) {
    // Content sets these source fields; the upper-case working copies that Initialize fills are
    // not registered.
    t.Field("debugLogs", &AdmobAdNetwork::debugLogs);
    t.Field("bannerAdUnitId", &AdmobAdNetwork::bannerAdUnitId);
    t.Field("appOpenAdUnitId", &AdmobAdNetwork::appOpenAdUnitId);
    t.Field("interAdUnitId", &AdmobAdNetwork::interAdUnitId);
    t.Field("rewardedAdUnitId", &AdmobAdNetwork::rewardedAdUnitId);
    t.Field("mrecAdUnitId", &AdmobAdNetwork::mrecAdUnitId);
    t.Field("testDeviceId", &AdmobAdNetwork::testDeviceId);
}

NUDGE_REGISTER_COMPONENT(AdmobAdNetwork)

} // namespace monetization
