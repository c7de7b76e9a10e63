#pragma once
// The direct ad network: all five formats on the direct SDK (our simulation of it), with the
// consent flow in AdMob-only mode, start-up loads one second apart, unbounded retry back-off,
// the optional collapsible banner, the four-hour app-open rule and revenue of every paid event.

#include <memory>
#include <optional>
#include <string>

#include "monetization/ads/ad_impression_data.h"
#include "monetization/ads/i_ad_network.h"
#include "monetization/ads/sim/admob_sdk.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class AdmobBannerView;
class AdmobFullScreenAd;
struct AdmobAdValue;

class AdmobAdNetwork : public IAdNetwork {
public:
    /// App-open ads older than this are not shown.
    static constexpr double kAppOpenMaxAgeSeconds = 4.0 * 3600.0;

    // Per-build ad unit ids (set on the scene object; Initialize assigns them).
    std::string bannerAdUnitId = "ca-app-pub-0000000000000000/1000000001";
    std::string appOpenAdUnitId = "ca-app-pub-0000000000000000/1000000002";
    std::string interAdUnitId = "ca-app-pub-0000000000000000/1000000003";
    std::string rewardedAdUnitId = "ca-app-pub-0000000000000000/1000000004";
    std::string mrecAdUnitId;
    /// The request configuration's test device (32 hexadecimal digits).
    std::string testDeviceId = "0123456789ABCDEF0123456789ABCDEF";

    std::string BOTTOM_BANNER_AD_UNIT_ID, APP_OPEN_AD_UNIT_ID, INTER_AD_UNIT_ID, REWARDED_AD_UNIT_ID, MREC_AD_UNIT_ID;
    bool isBannerLoaded = false;
    bool isMRecLoaded = false;
    bool isShowingAppOpenAd = false;
    /// Ad clock time of the app-open load.
    double appOpenLoadTime = 0.0;
    int _retryRewardedAttempt = 0;
    int _retryInterstitialAttempt = 0;
    AdImpressionData bannerImp{std::nullopt, AdFormat::Banner}, mrecImp{std::nullopt, AdFormat::MREC},
        interImp{std::nullopt, AdFormat::Interstitial}, rewardedImp{std::nullopt, AdFormat::Rewarded},
        appOpenImp{std::nullopt, AdFormat::AppOpen};

    void Initialize() override;
    void LoadRewardedAd() override;
    bool IsRewardedAdLoaded() override;
    void ShowRewardedAd(const std::string& placement, RewardCallback callback) override;
    void LoadInterstitialAd() override;
    bool IsInterstitialAdLoaded() override;
    bool IsBannerAdLoaded() override;
    bool IsMrecAdLoaded() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRec(const std::string& placement) override;
    void HideMRec() override;
    void ShowAppOpen() override;
    bool IsAdAvailable() override { return IsAppOpenAdAvailable(); }

    void InitAdmob();
    void OnConsentInfoUpdated(const std::string* error);
    void OnLoadConsentForm(std::optional<AdmobConsentForm> form, const std::string* error);
    void OnFormDismissed(const std::string* error);
    void CreateBannerView();
    void LoadBanner();
    void DestroyBanner();
    void CreateMREC();
    void LoadMREC();
    void LoadAppOpenAd();
    /// An app-open ad is held and was loaded less than four hours ago.
    bool IsAppOpenAdAvailable() const;
    /// "_[Admob]_: " + msg, only with debugLogs.
    void DebugMsg(const std::string& msg) const;
    /// Delay before retry number `attempt`: 2^min(attempt, 6) seconds.
    static double RetryDelay(int attempt);

    /// The views and ads the network holds (tests look at them).
    AdmobBannerView* BannerView() const { return _bannerView.get(); }
    AdmobBannerView* MrecView() const { return _mrecView.get(); }

    static void Describe(nudge::TypeBuilder<AdmobAdNetwork>& t);
    const char* TypeName() const override { return "AdmobAdNetwork"; }

protected:
    void OnDestroy() override;

private:
    nudge::Routine StartUpLoads();
    void Retry(int& attempt, void (AdmobAdNetwork::*load)());
    void PayTo(const AdmobAdValue& value, const AdImpressionData& imp);
    std::shared_ptr<AdmobBannerView> _bannerView, _mrecView;
    std::shared_ptr<AdmobFullScreenAd> appOpenAd, rewardedAd, _interstitialAd;
    RewardCallback rewardedCallBack;
    std::optional<AdmobConsentForm> _consentForm;
};

} // namespace monetization
