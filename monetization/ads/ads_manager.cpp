#include "monetization/ads/ads_manager.h"

#include "monetization/analytics/analytics_manager.h"

#include "engine/content/type_registry.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace monetization {

namespace {
AdsManager::Recorder& CurrentRecorder() {
    static AdsManager::Recorder recorder;
    return recorder;
}
} // namespace

void AdsManager::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void AdsManager::Record(std::string_view call) {
    if (const auto& r = CurrentRecorder()) r(call);
}

AdsManager* AdsManager::Instance() {
    if (AdsManager* m = m_Instance.Get()) return m;
    if (!nudge::Engine::HasCurrent()) return nullptr;
    AdsManager* found = nudge::Engine::Current().FindFirst<AdsManager>();
    m_Instance = found;
    return found;
}

void AdsManager::OnCreate() {
    m_Instance = this;
    GetObject().DontDestroyOnLoad();
}

void AdsManager::OnDestroy() {
    if (m_Instance == this) m_Instance.Reset();
}

bool AdsManager::IsInterCanBeSeenAfterLastInter() { return interstitialsReady; }

bool AdsManager::IsInterstitialAdLoaded() { return interstitialsReady; }

bool AdsManager::CallInterstitial(AdsPlacement placement, Action actionToCall, bool /*isQuickAd*/) {
    Record(std::string("CallInterstitial(") + AdsPlacementName(placement) + ")");
    if (!IsInterCanBeSeenAfterLastInter() || !canShowInterstitial) return false;
    if (!IsInterstitialAdLoaded()) {
        if (actionToCall) actionToCall();
        return false;
    }
    actionToCallOnInterstitialClose = std::move(actionToCall);
    canShowInterstitial = false;
    return true;
}

void AdsManager::ShowRewardedAd(const std::string& placement, RewardCallback callback) {
    Record("ShowRewardedAd(" + placement + ")");
    if (callback) callback(grantRewards);
}

void AdsManager::ShowBanner() { Record("ShowBanner()"); }

void AdsManager::HideBanner() { Record("HideBanner()"); }

void AdsManager::ShowAppOpenAd() { Record("ShowAppOpenAd()"); }

void AdsManager::RefreshBannerAd() {
    Record("RefreshBannerAd()");
    HideBanner();
    ShowBanner();
}

void AdsManager::ShowMRec(const std::string& placement) {
    isMrecShowing = true;
    Record("ShowMRec(" + placement + ")");
}

void AdsManager::HideMRec(const std::string& placement) {
    isMrecShowing = false;
    Record("HideMRec(" + placement + ")");
}

void AdsManager::OnInterstitialClosed() {
    Record("OnInterstitialClosed()");
    canShowInterstitial = true;
    Action action = std::move(actionToCallOnInterstitialClose);
    actionToCallOnInterstitialClose = nullptr;
    if (action) action();
    nudge::Time::SetTimeScale(1.0f);
}

void AdsManager::Describe(nudge::TypeBuilder<AdsManager>& t) {
    t.Field("interstitialsReady", &AdsManager::interstitialsReady);
    t.Field("grantRewards", &AdsManager::grantRewards);
    t.Operation("ShowBanner", &AdsManager::ShowBanner);
    t.Operation("HideBanner", &AdsManager::HideBanner);
    t.Operation("RefreshBannerAd", &AdsManager::RefreshBannerAd);
    t.Operation("ShowMRec", &AdsManager::ShowMRec);
    t.Operation("HideMRec", &AdsManager::HideMRec);
    t.Operation("OnInterstitialClosed", &AdsManager::OnInterstitialClosed);
}

NUDGE_REGISTER_COMPONENT(AdsManager)

void AdsManager::OnQuit() { AnalyticsManager::LogSessionEndEvent(); }

} // namespace monetization
