#pragma once
// Reports the revenue of every paid ad impression to the third analytics service (event
// "ad_impression") and to the attribution service (an ad-revenue record).

#include <string>

#include "engine/core/behaviour.h"
#include "monetization/ads/ad_impression_data.h"
#include "monetization/ads/sim/admob_ad_value.h"
#include "monetization/ads/sim/max_revenue_callbacks.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// Revenue reporting; every operation is static.
class RevenueEventsManager : public nudge::Behaviour {
public:
    /// Subscribes to the mediation SDK's revenue callbacks: interstitial, rewarded, banner, MREC.
    static void Initialize();
    /// The mediation SDK's revenue callback.
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);
    /// A paid event of the direct ad SDK, with the impression record of the format that was paid.
    static void ReportRevenue_Admob(const AdmobAdValue& adValue, const AdImpressionData& data);

    /// The attribution service's ad-revenue record (source, revenue in a currency, and for the
    /// mediation SDK the network and the ad unit).
    static void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                               const std::string* network = nullptr, const std::string* unit = nullptr);

    /// Content registration (no fields).
    static void Describe(nudge::TypeBuilder<RevenueEventsManager>& t);
    const char* TypeName() const override { return "RevenueEventsManager"; }
};

} // namespace monetization
