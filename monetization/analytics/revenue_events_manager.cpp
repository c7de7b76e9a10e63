/*
 * Reports each paid impression twice, once as a Firebase "ad_impression" event and once as an
 * Adjust revenue record. Mediated ads arrive through callbacks that Initialize subscribes; direct
 * AdMob ads arrive by a call to ReportRevenue_Admob. Both paths build their own event payload and
 * meet in TrackAdRevenue.
 */
#include "monetization/analytics/revenue_events_manager.h"

#include "engine/content/type_registry.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/firebase_analytics_manager.h"

namespace monetization {

void RevenueEventsManager::Initialize() {
    static bool subscribed = false;
    if (subscribed) return;
    // Guards against a second subscription, which would count the same revenue twice.
    subscribed = true;
    using F = MaxRevenueCallbacks::Format;
    for (F f : {F::Interstitial, F::Rewarded, F::Banner, F::MRec}) MaxRevenueCallbacks::Add(f, OnAdRevenuePaidEvent);
}

void RevenueEventsManager::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const MaxAdInfo& info) {
    nlohmann::ordered_json p;
    p["ad_platform"] = "AppLovin";
    p["ad_source"] = info.NetworkName;
    // The unit comes from the ad info; the callback's own unit argument is ignored.
    p["ad_unit_name"] = info.AdUnitIdentifier;
    p["ad_format"] = info.AdFormat;
    p["value"] = info.Revenue;
    p["currency"] = "USD";
    FirebaseAnalyticsManager::LogEvent("ad_impression", std::move(p));
    // The addresses are only read during the call, so pointing into info is enough.
    TrackAdRevenue("applovin_max_sdk", info.Revenue, "USD", &info.NetworkName, &info.AdUnitIdentifier);
}

// Converts millionths to whole units: 1500000 becomes 1.5. Single precision holds integers exactly
// only up to 16777216, so larger amounts may lose their last digits.
void RevenueEventsManager::ReportRevenue_Admob(const AdmobAdValue& adValue, const AdImpressionData& data) {
    // The division is single precision, then widened: the dashboards have always seen it so.
    const double value = double(float(adValue.Value) / 1000000.0f);
    nlohmann::ordered_json p;
    p["ad_platform"] = "Admob";
    p["ad_source"] = "Simple Admob";
    // An impression without a unit is reported with empty text, so the key is present either way.
    p["ad_unit_name"] = data.AdUnit.value_or("");
    p["ad_format"] = std::string("Admob_") + AdFormatName(data.Format);
    p["value"] = value;
    p["currency"] = adValue.CurrencyCode;
    FirebaseAnalyticsManager::LogEvent("ad_impression", std::move(p));
    // The attribution record is in dollars whatever the currency code says.
    TrackAdRevenue("admob_sdk", value, "USD");
}

// Network and unit are optional: a null pointer leaves its key out of the record, as the AdMob
// path does.
void RevenueEventsManager::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                          const std::string* network, const std::string* unit) {
    nlohmann::ordered_json p;
    p["revenue"] = revenue;
    p["currency"] = currency;
    if (network) p["network"] = *network;
    if (unit) p["unit"] = *unit;
    AnalyticsServices::Send(service::Adjust, "ad_revenue", source, std::move(p));
}

void RevenueEventsManager::Describe(nudge::TypeBuilder<RevenueEventsManager>&) {}

NUDGE_REGISTER_COMPONENT(RevenueEventsManager)

} // namespace monetization
