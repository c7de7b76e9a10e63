/*
 * Translates game events into ByteBrew records and passes them to AnalyticsServices::Send. The Log
 * methods choose event names and parameters, and most go through NewCustomEvent, directly or by
 * way of the small helpers below. Level starts and completions add a progression record, and user
 * properties add attribute records. The only state is an in-memory initialized flag and a stored
 * preference that marks the first launch.
 */
#include "monetization/analytics/byte_brew_analytics_manager.h"

#include "engine/content/type_registry.h"
#include "engine/prefs/prefs.h"
#include "monetization/analytics/analytics_services.h"

namespace monetization {

namespace {
// Read only by IsInitialized; the event methods send whether or not it is set.
bool g_initialized = false;

using Params = std::vector<std::pair<std::string, std::string>>;
using BB = ByteBrewAnalyticsManager;

// The level travels as a string, because custom event parameters are string pairs: level 7 gives
// {"level":"7"}.
void WithLevel(const char* name, int level) { BB::NewCustomEvent(name, {{"level", std::to_string(level)}}); }
void WithPlacement(const char* name, const std::string& placement) {
    BB::NewCustomEvent(name, {{"placement", placement}});
}
// Stage name for progressions, without zero padding: 7 gives "level_7".
std::string Stage(int level) { return "level_" + std::to_string(level); }
} // namespace

void ByteBrewAnalyticsManager::Initialize() { g_initialized = true; }
bool ByteBrewAnalyticsManager::IsInitialized() { return g_initialized; }

void ByteBrewAnalyticsManager::NewCustomEvent(const std::string& name) {
    AnalyticsServices::Send(service::ByteBrew, "custom", name);
}

void ByteBrewAnalyticsManager::NewCustomEvent(const std::string& name, const Params& params) {
    // Starting from an explicit object makes an empty params list go out as {} rather than null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [k, v] : params) p[k] = v;
    AnalyticsServices::Send(service::ByteBrew, "custom", name, std::move(p));
}

void ByteBrewAnalyticsManager::NewProgressionEvent(const char* status, const std::string& environment,
                                                   const std::string& stage) {
    // Starts as null and becomes an object at the first assignment; the keys keep the order of
    // these lines.
    nlohmann::ordered_json p;
    p["status"] = status;
    p["environment"] = environment;
    p["stage"] = stage;
    // The record's name joins both parts, for example "Levels:level_7", while the status is found
    // only in the parameters.
    AnalyticsServices::Send(service::ByteBrew, "progression", environment + ":" + stage, std::move(p));
}

// The attribute's key becomes the record's name and the value its single parameter. An int stays a
// JSON number here, unlike in custom events.
void ByteBrewAnalyticsManager::SetCustomUserAttribute(const std::string& key, int value) {
    AnalyticsServices::Send(service::ByteBrew, "attribute", key, {{"value", value}});
}

void ByteBrewAnalyticsManager::SetCustomUserAttribute(const std::string& key, const std::string& value) {
    AnalyticsServices::Send(service::ByteBrew, "attribute", key, {{"value", value}});
}

void ByteBrewAnalyticsManager::LogFirstLaunchEvent() {
    // The presence of the key decides, not its value, so the event is sent once for as long as the
    // preference is kept.
    if (nudge::Prefs::HasKey(FirstSessionKey)) return;
    nudge::Prefs::SetString(FirstSessionKey, "true");
    NewCustomEvent("launch_first_time");
}
// Unlike the overload without arguments, this neither checks nor sets the preference, so each call
// sends an event. As in the next two methods, the argument is the event's whole name, not a
// parameter.
void ByteBrewAnalyticsManager::LogFirstLaunchEvent(const std::string& value) { NewCustomEvent(value); }
void ByteBrewAnalyticsManager::LogSessionStartEvent(const std::string& value) { NewCustomEvent(value); }
void ByteBrewAnalyticsManager::LogSessionEnd(const std::string& value) { NewCustomEvent(value); }

// One call produces five records: a custom event with all four values as strings, then one
// attribute for each value. In the attributes the year, day and level are numbers and only config
// is a string. A new property has to be added in both places to keep them alike.
void ByteBrewAnalyticsManager::SetUserPropertiesEvent(int installYear, int installDay, const std::string& value,
                                                      int level) {
    NewCustomEvent("user_props", {{"install_year", std::to_string(installYear)},
                                  {"install_day", std::to_string(installDay)},
                                  {"config", value},
                                  {"level", std::to_string(level)}});
    SetCustomUserAttribute("install_year", installYear);
    SetCustomUserAttribute("install_day", installDay);
    SetCustomUserAttribute("config", value);
    SetCustomUserAttribute("level", level);
}

// Sends two records in this order: for level 7, the progression "Levels:level_7" with status
// "started", then the custom event "level_started" with level "7".
void ByteBrewAnalyticsManager::LogLevelStartEvent(int level) {
    NewProgressionEvent("started", "Levels", Stage(level));
    WithLevel("level_started", level);
}
// Mirrors LogLevelStartEvent with the same environment and stage, so both progressions of a level
// share one record name and differ in status.
void ByteBrewAnalyticsManager::LogLevelCompletedEvent(int level) {
    NewProgressionEvent("completed", "Levels", Stage(level));
    WithLevel("level_completed", level);
}
// Skip, gameplay, hint and restart send a custom event only; a skipped level therefore gets no
// "completed" progression from this call.
void ByteBrewAnalyticsManager::LogLevelSkipEvent(int level) { WithLevel("level_skip", level); }
void ByteBrewAnalyticsManager::LogLevelGameplay(int level) { WithLevel("level_gameplay", level); }
void ByteBrewAnalyticsManager::LogLevelHint(int level) { WithLevel("level_hint", level); }
void ByteBrewAnalyticsManager::LogLevelRestartEvent(int level) { WithLevel("level_restart", level); }

void ByteBrewAnalyticsManager::LogInterstitialTriedEvent() { NewCustomEvent("ads_interstitial_tried"); }
void ByteBrewAnalyticsManager::LogInterstitiaSuccessEvent() { NewCustomEvent("ads_interstitial_success"); }
void ByteBrewAnalyticsManager::LogInterstitialFailedEvent() { NewCustomEvent("ads_interstitial_failed"); }
// The one interstitial event that carries a placement; tried, success and both failure events have
// empty parameters.
void ByteBrewAnalyticsManager::LogInterstitialShownEvent(const std::string& placement) {
    WithPlacement("ads_interstitial_shown", placement);
}
void ByteBrewAnalyticsManager::LogInterstitialDisplayFailedEvent() {
    NewCustomEvent("ads_interstitial_display_failed");
}
void ByteBrewAnalyticsManager::LogRewardedVideoTriedEvent() { NewCustomEvent("ads_rewarded_tried"); }
// Despite its general name, this reports that a rewarded video was shown, and it is the only
// rewarded event with a placement.
void ByteBrewAnalyticsManager::LogRewardedVideoEvent(const std::string& placement) {
    WithPlacement("ads_rewarded_shown", placement);
}
void ByteBrewAnalyticsManager::LogRewardedVideoSuccessEvent() { NewCustomEvent("ads_rewarded_success"); }
void ByteBrewAnalyticsManager::LogRewardedVideoFailedEvent() { NewCustomEvent("ads_rewarded_failed"); }
void ByteBrewAnalyticsManager::LogRewardedVideoDisplayFailedEvent() { NewCustomEvent("ads_rewarded_display_failed"); }
// Every MRec and banner event carries a placement, unlike most interstitial and rewarded ones.
void ByteBrewAnalyticsManager::LogMRecTriedEvent(const std::string& p) { WithPlacement("ads_mrec_tried", p); }
void ByteBrewAnalyticsManager::LogMRecSuccessEvent(const std::string& p) { WithPlacement("ads_mrec_success", p); }
void ByteBrewAnalyticsManager::LogMRecFailedEvent(const std::string& p) { WithPlacement("ads_mrec_failed", p); }
void ByteBrewAnalyticsManager::LogMRecShownEvent(const std::string& p) { WithPlacement("ads_mrec_shown", p); }
// Hide events begin with "ui_" instead of "ads_", here and for banners, so a filter on the "ads_"
// prefix does not catch them.
void ByteBrewAnalyticsManager::LogMRecHideEvent(const std::string& p) { WithPlacement("ui_mrec_hide", p); }
void ByteBrewAnalyticsManager::LogBannerTriedEvent(const std::string& p) { WithPlacement("ads_banner_tried", p); }
void ByteBrewAnalyticsManager::LogBannerSuccessEvent(const std::string& p) { WithPlacement("ads_banner_success", p); }
void ByteBrewAnalyticsManager::LogBannerFailedEvent(const std::string& p) { WithPlacement("ads_banner_failed", p); }
void ByteBrewAnalyticsManager::LogBannerShownEvent(const std::string& p) { WithPlacement("ads_banner_shown", p); }
void ByteBrewAnalyticsManager::LogBannerHideEvent(const std::string& p) { WithPlacement("ui_banner_hide", p); }

// Empty because the class declares no instance fields to describe.
void ByteBrewAnalyticsManager::Describe(nudge::TypeBuilder<ByteBrewAnalyticsManager>&) {}

NUDGE_REGISTER_COMPONENT(ByteBrewAnalyticsManager)

} // namespace monetization
