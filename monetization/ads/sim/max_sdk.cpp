/*
 * Simulates the mediation SDK with static state per ad unit and events raised from later scheduler
 * updates. A full-screen ad goes from Load to a ready slot, then Show uses up the slot, opens a
 * page and raises displayed, paid, reward and hidden events. Banners follow their own path:
 * CreateBanner adds a hidden view and starts LoadBanner, which keeps retrying after failures. The
 * profile supplies times, fill and failure rates. Each delayed callback compares its captured
 * s_generation with the current one, so work queued before a Reset does nothing.
 */
#include "monetization/ads/sim/max_sdk.h"

#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"

namespace monetization {

namespace {
constexpr double kBannerRefreshSeconds = 10.0;
}

bool MaxSdk::IsValidSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

void MaxSdk::InitializeSdk() {
    const SimSdkProfile& p = SimProfile::Current().max;
    const int generation = s_generation;
    // The key is judged now, so SetSdkKey has to come before this call; a key set during the wait
    // does not change the result.
    const bool success = p.initSuccess && IsValidSdkKey(s_sdkKey);
    SimScheduler::After(p.initSeconds, [generation, success] {
        if (generation != s_generation) return;
        // A failed start raises the event too, with false. The flag is set first, so handlers that
        // ask IsInitialized get the new answer.
        s_initialized = success;
        OnSdkInitializedEvent.Raise(MaxSdkConfiguration{success});
    });
}

MaxAdInfo MaxSdk::Info(const std::string& adUnitId, const char* format, double revenue) {
    MaxAdInfo info;
    info.Revenue = revenue;
    info.NetworkName = "SimulatedNetwork";
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format;
    return info;
}

void MaxSdk::Load(bool rewarded, const std::string& adUnitId) {
    // Indexing creates an idle slot for an ad unit seen for the first time. Two maps keep the same
    // id apart as an interstitial and as a rewarded ad.
    Slot& slot = (rewarded ? s_rewarded : s_interstitials)[adUnitId];
    if (slot.loading || slot.ready) return; // one request at a time; a ready ad stays
    slot.loading = true;
    // Counts only requests that pass the check above: two calls in a row for one unit add 1, not
    // 2.
    ++s_loadRequests;
    const SimFormatProfile& f = rewarded ? SimProfile::Current().max.rewarded : SimProfile::Current().max.interstitial;
    const int generation = s_generation;
    SimScheduler::After(f.loadSeconds, [generation, rewarded, adUnitId] {
        if (generation != s_generation) return;
        // Looked up again by id, so the waiting callback holds no reference into maps that Reset
        // empties.
        Slot& s = (rewarded ? s_rewarded : s_interstitials)[adUnitId];
        // Cleared before any event, so a failure handler can ask for the same unit again without
        // being turned away as a duplicate.
        s.loading = false;
        MaxFullScreenCallbacks& cb = rewarded ? Rewarded : Interstitial;
        const SimFormatProfile& fp =
            rewarded ? SimProfile::Current().max.rewarded : SimProfile::Current().max.interstitial;
        if (!s_initialized || adUnitId.empty()) {
            cb.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{-5001, "SDK not initialized or no ad unit"});
            return;
        }
        if (!SimProfile::Chance(fp.fillRate)) {
            cb.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{204, "No Fill"});
            return;
        }
        // Set before the event, so a loaded handler can show the ad straight away.
        s.ready = true;
        cb.OnAdLoadedEvent.Raise(adUnitId, Info(adUnitId, rewarded ? "REWARDED" : "INTER", fp.revenue));
    });
}

void MaxSdk::Show(bool rewarded, const std::string& adUnitId, const std::string& placement) {
    Slot& slot = (rewarded ? s_rewarded : s_interstitials)[adUnitId];
    const SimFormatProfile& f = rewarded ? SimProfile::Current().max.rewarded : SimProfile::Current().max.interstitial;
    const MaxAdInfo info = Info(adUnitId, rewarded ? "REWARDED" : "INTER", f.revenue);
    const int generation = s_generation;
    // When no ad is ready, the failure chance is not drawn.
    if (!slot.ready || SimProfile::Chance(f.showFailureRate)) {
        const MaxErrorInfo error{-23, slot.ready ? "Display failed" : "Ad not ready"};
        // Cleared only after the message above has read it. A display failure uses up the ad, so
        // the unit needs a new load before its next show.
        slot.ready = false;
        SimScheduler::NextUpdate([generation, rewarded, adUnitId, error, info] {
            if (generation != s_generation) return;
            (rewarded ? Rewarded : Interstitial).OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
        });
        return;
    }
    // Used up before the page opens: a second Show gets the not-ready failure, while a new Load
    // for this unit may already start behind the page.
    slot.ready = false;
    SimFullScreenPage page;
    page.sdk = SimSdk::Max;
    page.format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    page.adUnit = adUnitId;
    page.placement = placement;
    page.closeAfter = f.closeAfterSeconds;
    page.closes = f.closes;
    // The reward and the close can come long after the show, so these callbacks carry the
    // generation and the ad info as they were at show time.
    page.onReward = [generation, adUnitId, info] {
        if (generation == s_generation) Rewarded.OnAdReceivedRewardEvent.Raise(adUnitId, MaxReward{}, info);
    };
    page.onClosed = [generation, rewarded, adUnitId, info] {
        if (generation == s_generation) (rewarded ? Rewarded : Interstitial).OnAdHiddenEvent.Raise(adUnitId, info);
    };
    SimAdScreens::Show(std::move(page));
    SimScheduler::NextUpdate([generation, rewarded, adUnitId, info] {
        if (generation != s_generation) return;
        (rewarded ? Rewarded : Interstitial).OnAdDisplayedEvent.Raise(adUnitId, info);
        // Payment follows the displayed event within the same update, so listeners hear of the
        // display first.
        MaxRevenueCallbacks::RaisePaid(
            rewarded ? MaxRevenueCallbacks::Format::Rewarded : MaxRevenueCallbacks::Format::Interstitial, adUnitId,
            info);
    });
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) { Load(false, adUnitId); }
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) { Load(true, adUnitId); }
bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) {
    auto it = s_interstitials.find(adUnitId);
    return it != s_interstitials.end() && it->second.ready;
}
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
    auto it = s_rewarded.find(adUnitId);
    return it != s_rewarded.end() && it->second.ready;
}
void MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(false, adUnitId, placement);
}
void MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(true, adUnitId, placement);
}

void MaxSdk::CreateBanner(const std::string& adUnitId) {
    // A second call for the same ad unit keeps the existing view and starts no extra load.
    if (s_banners.count(adUnitId)) return;
    SimBannerView v;
    v.sdk = SimSdk::Max;
    v.format = AdFormat::Banner;
    v.adUnit = adUnitId;
    // The view stays hidden until ShowBanner, while its first load already runs.
    v.visible = false;
    s_banners[adUnitId] = SimAdScreens::AddBanner(std::move(v));
    LoadBanner(adUnitId);
}

void MaxSdk::LoadBanner(const std::string& adUnitId) {
    const int generation = s_generation;
    SimScheduler::After(SimProfile::Current().max.banner.loadSeconds, [generation, adUnitId] {
        if (generation != s_generation) return;
        auto it = s_banners.find(adUnitId);
        // The banner or its view may be gone when the load time ends. The load then stops without
        // an event or a retry.
        if (it == s_banners.end()) return;
        SimBannerView* v = SimAdScreens::Banner(it->second);
        const SimFormatProfile& f = SimProfile::Current().max.banner;
        if (!v) return;
        // An SDK that has not started is reported like no fill, so a banner created too early can
        // still get its ad on a later try.
        if (!s_initialized || adUnitId.empty() || !SimProfile::Chance(f.fillRate)) {
            Banner.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{204, "No Fill"});
            // The SDK refreshes a banner by itself: the next try comes after the refresh time.
            SimScheduler::After(kBannerRefreshSeconds, [generation, adUnitId] {
                if (generation == s_generation) LoadBanner(adUnitId);
            });
            return;
        }
        if (!v->loaded) {
            v->loaded = true;
            SimAdScreens::Touch();
        }
        const MaxAdInfo info = Info(adUnitId, "BANNER", f.revenue);
        Banner.OnAdLoadedEvent.Raise(adUnitId, info);
        // Fetched again because the loaded handlers have just run and may have shown or hidden the
        // banner. A hidden banner is not paid for this load, even if it is shown later.
        SimBannerView* shown = SimAdScreens::Banner(it->second);
        if (shown && shown->visible)
            MaxRevenueCallbacks::RaisePaid(MaxRevenueCallbacks::Format::Banner, adUnitId, info);
    });
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
    auto it = s_banners.find(adUnitId);
    if (it == s_banners.end()) return;
    if (SimBannerView* v = SimAdScreens::Banner(it->second)) {
        // Only full white at full opacity counts: 1, 1, 1 with an alpha of 0.5 gives false.
        v->whiteBackground = r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f;
        SimAdScreens::Touch();
    }
}

// An unknown ad unit or a banner that is already visible changes nothing, so repeated calls do not
// touch the screens.
void MaxSdk::ShowBanner(const std::string& adUnitId) {
    auto it = s_banners.find(adUnitId);
    if (it == s_banners.end()) return;
    if (SimBannerView* v = SimAdScreens::Banner(it->second))
        if (!v->visible) {
            v->visible = true;
            SimAdScreens::Touch();
        }
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
    auto it = s_banners.find(adUnitId);
    if (it == s_banners.end()) return;
    if (SimBannerView* v = SimAdScreens::Banner(it->second))
        if (v->visible) {
            v->visible = false;
            SimAdScreens::Touch();
        }
}

// This class creates banner views only, so it has no medium rectangle to hide.
void MaxSdk::HideMRec(const std::string&) {}

void MaxSdk::ShowMediationDebugger() {
    ++s_debuggerOpens;
    SimFullScreenPage page;
    page.kind = SimPageKind::MediationDebugger;
    page.sdk = SimSdk::Max;
    SimAdScreens::Show(std::move(page));
}

void MaxSdk::Reset() {
    // Makes the loads, retries and page callbacks that are still waiting return early, so none of
    // them refills the maps cleared below.
    ++s_generation;
    s_sdkKey.clear();
    s_initialized = false;
    s_debuggerOpens = 0;
    s_loadRequests = 0;
    s_interstitials.clear();
    s_rewarded.clear();
    s_banners.clear();
    OnSdkInitializedEvent.Clear();
    // Handlers in MaxRevenueCallbacks are not removed here; that list has its own Clear.
    for (MaxFullScreenCallbacks* c : {&Interstitial, &Rewarded}) {
        c->OnAdLoadedEvent.Clear();
        c->OnAdLoadFailedEvent.Clear();
        c->OnAdDisplayedEvent.Clear();
        c->OnAdDisplayFailedEvent.Clear();
        c->OnAdHiddenEvent.Clear();
        c->OnAdReceivedRewardEvent.Clear();
    }
    Banner.OnAdLoadedEvent.Clear();
    Banner.OnAdLoadFailedEvent.Clear();
}

} // namespace monetization
