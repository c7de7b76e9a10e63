#pragma once
// The mediation network: interstitials, rewarded ads and a bottom banner on the mediation SDK
// (our simulation of it), with a bounded retry back-off and the reward handed to the caller from
// the frame update. It has no app-open ads and its medium-rectangle operations do nothing.

#include <string>

#include "monetization/ads/i_ad_network.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

struct MaxAdInfo;
struct MaxErrorInfo;
struct MaxReward;
struct MaxSdkConfiguration;

class MaxAdNetwork : public IAdNetwork {
public:
    /// Failed loads retried before giving up until a later load succeeds.
    static constexpr int kMaxRetries = 7;

    // Per-build identifiers (set on the scene object).
    std::string sdkKey;
    std::string bannerUnit = "0000000000000001";
    std::string interstitialUnit = "0000000000000002";
    std::string rewardedUnit = "0000000000000003";
    std::string mrecUnit = "0000000000000004";

    RewardCallback actionToCallOnRewardedAdReceivedReward;
    std::string bannerAdUnitId, interstitialAdUnitId = "0000000000000002", rewardedAdUnitId, MRecAdUnitId;
    std::string topBannerAdUnitId;
    bool _maxInitComplete = false;
    bool isBannerLoaded = false;
    bool isMrecLoaded = false;
    int rewardedAdRetryAttempt = 0;
    int interAdRetryAttempt = 0;
    bool rewardVideoFlag = false;
    bool isMRecShowing = false;

    void Initialize() override;
    void LoadRewardedAd() override;
    bool IsRewardedAdLoaded() override;
    void ShowRewardedAd(const std::string& placement, RewardCallback callback) override;
    void LoadInterstitialAd() override;
    bool IsInterstitialAdLoaded() override;
    bool IsBannerAdLoaded() override;
    bool IsMrecAdLoaded() override { return isMrecLoaded; }
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRec(const std::string& placement) override;
    void HideMRec() override;
    void ShowAppOpen() override {}
    bool IsAdAvailable() override { return false; }
    /// Delay before a retry after `count` earlier retries: 2^min(6, count) seconds.
    static double RetryDelay(int count);

    static void Describe(nudge::TypeBuilder<MaxAdNetwork>& t);
    const char* TypeName() const override { return "MaxAdNetwork"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnSdkInitialized(const MaxSdkConfiguration& config);
    nudge::Routine Init_Ads();
    nudge::Routine RewardAfterRealSeconds(RewardCallback callback);
    void OnRewardedAdReceivedReward(const std::string& adUnitId, const MaxReward& reward, const MaxAdInfo& adInfo);
    void OnRewardedAdHidden(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnRewardedAdLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void Rewarded_OnAdDisplayFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error,
                                         const MaxAdInfo& adInfo);
    void OnInterstitialClosed(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void Interstitial_OnAdLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void Interstitial_OnAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void Interstitial_OnAdDisplayFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error,
                                             const MaxAdInfo& adInfo);
    void Banner_OnAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void Banner_OnAdLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void BoundedRetry(int& count, void (MaxAdNetwork::*load)());
    int m_subs[12] = {};
};

} // namespace monetization
