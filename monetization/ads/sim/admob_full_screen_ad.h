#pragma once
// A simulated full-screen ad of the direct SDK (interstitial, rewarded or app-open): loaded for
// an ad unit with a completion, shown once as a test-ad page, with the SDK's events.

#include <functional>
#include <memory>
#include <string>

#include "monetization/ads/ad_format.h"
#include "monetization/ads/sim/admob_ad_value.h"
#include "monetization/ads/sim/admob_sdk.h"

namespace monetization {

class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    /// ad is set on success; error is set (and ad empty) on failure.
    using LoadCallback = std::function<void(std::shared_ptr<AdmobFullScreenAd> ad, const std::string* error)>;

    /// Loads an ad of the format (Interstitial, Rewarded or AppOpen) after the profile's load
    /// time; no fill, a blank ad unit or an SDK that has not started answer with an error.
    static void Load(AdFormat format, const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback cb);

    AdFormat Format() const { return m_format; }
    const std::string& AdUnitId() const { return m_adUnit; }
    /// Loaded and not yet shown (an ad shows once).
    bool CanShowAd() const { return !m_shown; }
    /// Shows the ad page; a rewarded ad calls onReward when its countdown ends.
    void Show(std::function<void()> onReward = {});
    /// The response information text ("SimulatedAdapter ...").
    std::string GetResponseInfo() const;

    std::function<void(const AdmobAdValue&)> OnAdPaid;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& error)> OnAdFullScreenContentFailed;

private:
    AdmobFullScreenAd(AdFormat format, std::string adUnit) : m_format(format), m_adUnit(std::move(adUnit)) {}
    AdFormat m_format;
    std::string m_adUnit;
    bool m_shown = false;
    int m_serial = 0;
};

} // namespace monetization
