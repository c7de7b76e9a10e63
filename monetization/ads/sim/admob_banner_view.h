#pragma once
// A simulated banner view of the direct SDK (the 320 x 50 banner or the 300 x 250 medium
// rectangle) at the bottom of the screen: load with a request, show, hide, destroy, and events.

#include <functional>
#include <memory>
#include <string>

#include "monetization/ads/ad_format.h"
#include "monetization/ads/sim/admob_ad_value.h"
#include "monetization/ads/sim/admob_sdk.h"

namespace monetization {

class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
public:
    /// A view of the format (Banner 320 x 50 or MREC 300 x 250) at the bottom; shown, empty.
    static std::shared_ptr<AdmobBannerView> Create(const std::string& adUnitId, AdFormat format);
    ~AdmobBannerView();

    /// Loads an ad into the view after the profile's load time.
    void LoadAd(const AdmobAdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool Visible() const;
    AdFormat Format() const { return m_format; }
    /// The request of the last load (tests look at its extras).
    const AdmobAdRequest& LastRequest() const { return m_lastRequest; }
    /// The player taps the view.
    void Click();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const std::string& error)> OnBannerAdLoadFailed;
    std::function<void(const AdmobAdValue&)> OnAdPaid;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

private:
    AdmobBannerView(std::string adUnit, AdFormat format) : m_adUnit(std::move(adUnit)), m_format(format) {}
    void PayIfSeen();
    std::string m_adUnit;
    AdFormat m_format;
    int m_view = 0;
    bool m_paidForLoad = true;
    AdmobAdRequest m_lastRequest;
};

} // namespace monetization
