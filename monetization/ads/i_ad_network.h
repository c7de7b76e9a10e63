#pragma once
// The contract every ad network of the ad manager answers: load, readiness and show of each
// format. Networks are components on their own objects under the ad manager's object.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"

namespace monetization {

class IAdNetwork : public nudge::Behaviour {
public:
    using RewardCallback = std::function<void(bool success)>;

    /// Written by the ad manager just before Initialize: true for the direct network when the
    /// mediation network was not started (it then asks for consent before starting its SDK).
    bool isAdmobOnly = false;
    /// Set once the network's banner has loaded.
    bool initComplete = false;
    /// Diagnostic log lines of the direct network.
    bool debugLogs = false;

    /// Starts the SDK and, once it is ready, loads the formats the network serves.
    virtual void Initialize() = 0;
    /// Requests the next rewarded ad (safe at any time).
    virtual void LoadRewardedAd() = 0;
    virtual bool IsRewardedAdLoaded() = 0;
    /// Shows the rewarded ad; callback(true) once the reward is granted (never false).
    virtual void ShowRewardedAd(const std::string& placement, RewardCallback callback) = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool IsInterstitialAdLoaded() = 0;
    /// Whether a banner is ready; may start a load (or a show) as a side effect.
    virtual bool IsBannerAdLoaded() = 0;
    virtual bool IsMrecAdLoaded() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    /// Harmless when there is no banner.
    virtual void HideBanner() = 0;
    virtual void ShowMRec(const std::string& placement) = 0;
    virtual void HideMRec() = 0;
    /// Shows a ready app-open ad; nothing otherwise.
    virtual void ShowAppOpen() = 0;
    /// An app-open ad is ready.
    virtual bool IsAdAvailable() = 0;

    /// The network object's text form (its object's name and type), as log lines write it.
    std::string ToString() const;
};

} // namespace monetization
