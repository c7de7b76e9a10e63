#pragma once
// The development ad network: answers the network contract without any SDK (every request
// succeeds, with log lines), so the whole ad flow runs on a development machine.

#include "monetization/ads/i_ad_network.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class EditorAdNetwork : public IAdNetwork {
public:
    /// The simulated rewarded ad is ready.
    bool m_AdAvailable = false;

    void Initialize() override;
    void LoadRewardedAd() override;
    bool IsRewardedAdLoaded() override { return m_AdAvailable; }
    /// Succeeds 0.3 s later whether or not the simulated load has finished.
    void ShowRewardedAd(const std::string& placement, RewardCallback callback) override;
    void LoadInterstitialAd() override;
    bool IsInterstitialAdLoaded() override { return true; }
    bool IsBannerAdLoaded() override;
    bool IsMrecAdLoaded() override;
    /// The ad manager hears of the close 0.1 s later, whatever the time scale.
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRec(const std::string& placement) override;
    void HideMRec() override;
    void ShowAppOpen() override;
    bool IsAdAvailable() override { return false; }

    static void Describe(nudge::TypeBuilder<EditorAdNetwork>& t);
    const char* TypeName() const override { return "EditorAdNetwork"; }

private:
    nudge::Routine CloseAfterRealSeconds(double seconds);
};

} // namespace monetization
