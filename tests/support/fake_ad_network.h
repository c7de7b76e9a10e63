#pragma once
// A hand-driven ad network for tests of the ad manager's callers: the test says whether an
// interstitial or a rewarded ad is ready; a rewarded show grants its reward at once and an
// interstitial stays up until the test reports its close to the manager.

#include <string>
#include <vector>

#include "monetization/ads/i_ad_network.h"

namespace nudge_test {

class FakeAdNetwork : public monetization::IAdNetwork {
public:
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> shown;

    void Initialize() override {}
    void LoadRewardedAd() override {}
    bool IsRewardedAdLoaded() override { return rewardedReady; }
    void ShowRewardedAd(const std::string& placement, RewardCallback callback) override {
        shown.push_back(placement);
        if (rewardedReady && callback) callback(true);
    }
    void LoadInterstitialAd() override {}
    bool IsInterstitialAdLoaded() override { return interstitialReady; }
    bool IsBannerAdLoaded() override { return false; }
    bool IsMrecAdLoaded() override { return false; }
    void ShowInterstitial(const std::string& placement) override { shown.push_back(placement); }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMRec(const std::string&) override {}
    void HideMRec() override {}
    void ShowAppOpen() override {}
    bool IsAdAvailable() override { return false; }
    const char* TypeName() const override { return "FakeAdNetwork"; }
};

} // namespace nudge_test
