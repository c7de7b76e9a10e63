/*
 * Plays the part of an ad network with log lines and timers. Initialize starts a simulated
 * rewarded load, a timer then marks the ad ready, and each rewarded show reports success and
 * starts the next load. An interstitial show instead waits on AdClock and tells the ad manager
 * that the ad has closed.
 */
#include "monetization/ads/editor_ad_network.h"

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "monetization/ads/ad_clock.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/sim/sim_profile.h"

namespace monetization {

namespace {
void Say(const std::string& text) { nudge::Log::Info("[EditorAdNetwork] " + text); }
} // namespace

void EditorAdNetwork::Initialize() {
    Say("Initialize");
    LoadRewardedAd();
}

void EditorAdNetwork::LoadRewardedAd() {
    Say("LoadRewardedAd");
    // The wait is half a second plus half the roll: a roll of 0.5 gives 0.75 s.
    const float delay = 0.5f + 0.5f * float(SimProfile::Roll());
    Invoke([this] { m_AdAvailable = true; }, delay);
}

void EditorAdNetwork::ShowRewardedAd(const std::string& placement, RewardCallback callback) {
    Say("ShowRewardedAd.Placement: " + placement);
    // Cleared before the timer starts, so the ad being shown no longer counts as ready.
    m_AdAvailable = false;
    Invoke(
        [this, callback = std::move(callback)] {
            // The caller gets its reward before the next load begins; an empty callback is
            // skipped, but the load still follows.
            if (callback) callback(true);
            LoadRewardedAd();
        },
        0.3f);
}

void EditorAdNetwork::LoadInterstitialAd() { Say("LoadInterstitialAd"); }

void EditorAdNetwork::ShowInterstitial(const std::string& placement) {
    Say("ShowInterstitialPlacement: " + placement);
    StartRoutine(CloseAfterRealSeconds(0.1));
}

nudge::Routine EditorAdNetwork::CloseAfterRealSeconds(double seconds) {
    const double until = AdClock::Now() + seconds;
    co_await nudge::WaitUntil([until] { return AdClock::Now() >= until; });
    // The manager is looked up after the wait, not before it, because it may have gone in the
    // meantime.
    if (AdsManager* m = AdsManager::Instance()) m->OnInterstitialClosed();
}

bool EditorAdNetwork::IsBannerAdLoaded() {
    Say("Is Banner Ad Loaded");
    return true;
}

bool EditorAdNetwork::IsMrecAdLoaded() {
    Say("Is Mrec Ad Loaded");
    return true;
}

void EditorAdNetwork::ShowBanner() { Say("ShowBanner"); }
void EditorAdNetwork::HideBanner() { Say("HideBanner"); }
void EditorAdNetwork::ShowMRec(const std::string& placement) { Say("ShowMRec" + placement); }
void EditorAdNetwork::HideMRec() { Say("HideMrec"); }
void EditorAdNetwork::ShowAppOpen() { Say("ShowAppOpen"); }

void EditorAdNetwork::Describe(nudge::TypeBuilder<EditorAdNetwork>& t) {
    t.Field("debugLogs", &EditorAdNetwork::debugLogs);
    t.Operation("LoadRewardedAd", &EditorAdNetwork::LoadRewardedAd);
    t.Operation("LoadInterstitialAd", &EditorAdNetwork::LoadInterstitialAd);
}

NUDGE_REGISTER_COMPONENT(EditorAdNetwork)

} // namespace monetization
