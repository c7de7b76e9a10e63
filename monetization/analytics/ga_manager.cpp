/*
 * Turns game and ad moments into GameAnalytics records and hands them to AnalyticsServices::Send.
 * Simple events are a fixed prefix joined to a level, placement, text or network name, and pass
 * through Design as one colon-separated id. Progression and ad events build an ordered JSON
 * payload as well. Initialize separately subscribes to the mediation SDK's paid impressions, which
 * then arrive by callback. The event methods do not consult the initialized flag.
 */
#include "monetization/analytics/ga_manager.h"

#include "engine/content/type_registry.h"
#include "engine/prefs/prefs.h"
#include "monetization/ads/sim/max_revenue_callbacks.h"
#include "monetization/analytics/analytics_services.h"

namespace monetization {

namespace {
bool g_initialized = false;

// The number is used as passed, without padding or offset: 7 gives "level_7".
std::string Level(int n) { return "level_" + std::to_string(n); }
void Design(const std::string& name) { GAManager::NewDesignEvent(name); }
} // namespace

void GAManager::Initialize() {
    // The desktop and web builds are never iOS: no tracking-authorization request comes first.
    if (g_initialized) return;
    // Set before the callbacks are added, so that later calls return early. A second subscription
    // would report each impression twice.
    g_initialized = true;
    using F = MaxRevenueCallbacks::Format;
    // One callback per format. The lambda captures nothing, so it depends on no object staying
    // alive.
    for (F f : {F::Interstitial, F::Rewarded, F::Banner, F::MRec})
        MaxRevenueCallbacks::Add(f, [](const std::string& adUnitId, const MaxAdInfo& info) {
            // The ordered JSON type keeps keys in the order they are assigned here; moving a line
            // changes the payload's order.
            nlohmann::ordered_json p;
            p["sdk"] = "MAX";
            p["ad_unit"] = adUnitId;
            p["network"] = info.NetworkName;
            p["format"] = info.AdFormat;
            p["revenue"] = info.Revenue;
            AnalyticsServices::Send(service::GameAnalytics, "impression", "max_impression", std::move(p));
        });
}

bool GAManager::IsInitialized() { return g_initialized; }

void GAManager::NewDesignEvent(const std::string& eventId) {
    AnalyticsServices::Send(service::GameAnalytics, "design", eventId);
}

// Sends the names twice: as a list in the payload and joined by colons as the event name.
void GAManager::NewProgressionEvent(const char* status, const std::vector<std::string>& names, bool hasScore,
                                    int score) {
    nlohmann::ordered_json p;
    p["status"] = status;
    p["names"] = names;
    // Without a score the key is left out, so a real score of 0 stays distinct from no score.
    if (hasScore) p["score"] = score;
    std::string name;
    // {"Levels", "level_"} becomes "Levels:level_", and an empty list gives an empty name. The
    // colon depends on what has been gathered so far, so an empty first name leaves no leading
    // colon.
    for (const std::string& n : names) name += (name.empty() ? "" : ":") + n;
    AnalyticsServices::Send(service::GameAnalytics, "progression", name, std::move(p));
}

void GAManager::NewAdEvent(const char* action, const char* adType, const std::string& sdkName,
                           const std::string& placement) {
    nlohmann::ordered_json p;
    p["action"] = action;
    p["type"] = adType;
    p["sdk"] = sdkName;
    p["placement"] = placement;
    // The event name puts the type before the action, as in "interstitial:show". The std::string
    // is needed because two C strings cannot be added.
    AnalyticsServices::Send(service::GameAnalytics, "ad", std::string(adType) + ":" + action, std::move(p));
}

void GAManager::LogFirstSessionEvent() {
    // Only the key's presence counts, not its text. It is stored before the event goes out, so
    // later sessions on the same preference store send nothing.
    if (nudge::Prefs::HasKey(GaFirstSessionKey)) return;
    nudge::Prefs::SetString(GaFirstSessionKey, "true");
    Design("first_session");
}
void GAManager::LogSessionStartEvent() { Design("session_start"); }
void GAManager::LogSessionEndEvent() { Design("session_end"); }

// Level 7 sends a progression named "Levels:level_" with score 7, then the design event
// "level_started:level_7". In the progression the number travels only as the score.
void GAManager::LogLevelStartEvent(int level) {
    NewProgressionEvent("Start", {"Levels", "level_"}, true, level);
    Design("level_started:" + Level(level));
}
// Level 7 sends the design event "level_completed:level_7" first, then a "Complete" progression
// named "level_7" with no score.
void GAManager::LogLevelCompletedEvent(int level_no) {
    Design("level_completed:" + Level(level_no));
    NewProgressionEvent("Complete", {Level(level_no)});
}
void GAManager::LogLevelSkipEvent(int level_no) { Design("level_skip:" + Level(level_no)); }
void GAManager::LogLevelGameplayEvent(int level_no) { Design("level_gameplay:" + Level(level_no)); }
void GAManager::LogLevelHintEvent(int level_no) { Design("level_hint:" + Level(level_no)); }
void GAManager::LogLevelRestartEvent(int level_no) { Design("level_restarted:" + Level(level_no)); }

void GAManager::LogInterstitialTriedEvent(const std::string& text) { Design("ads_inter_tried:" + text); }
void GAManager::LogInterstitialSuccessEvent(const std::string& text) { Design("ads_inter_success:" + text); }
void GAManager::LogInterstitialFailedEvent(const std::string& text) { Design("ads_inter_failed:" + text); }
// One shown ad makes two records: a design event with placement and text, then an ad event that
// carries the placement alone.
void GAManager::LogInterstitialShownEvent(const std::string& placement, const std::string& text) {
    Design("ads_interstitial_shown:" + placement + ":" + text);
    LogGAInterstitialVideoEvent("show", placement);
}
void GAManager::LogGAInterstitialVideoEvent(const char* adAction, const std::string& placement) {
    // Whichever network showed the ad, the service hears of the mediation SDK.
    NewAdEvent(adAction, "interstitial", "MAX", placement);
}
void GAManager::LogInterstitialDisplayFailedEvent(const std::string& text) {
    Design("ads_inter_display_failed:" + text);
}

void GAManager::LogRewardedVideoTriedEvent(const std::string& text) { Design("ads_rewarded_tried:" + text); }
// Paired like the interstitial: a design event first, then the ad event of type "rewarded_video".
void GAManager::LogRewardedVideoEvent(const std::string& placement, const std::string& text) {
    Design("ads_rewarded_shown:" + placement + ":" + text);
    LogGARewardedVideoEvent("show", placement);
}
void GAManager::LogGARewardedVideoEvent(const char* adAction, const std::string& placement) {
    NewAdEvent(adAction, "rewarded_video", "MAX", placement);
}
void GAManager::LogRewardedVideoSuccessEvent(const std::string& text) { Design("ads_rewarded_success:" + text); }
void GAManager::LogRewardedVideoFailedEvent(const std::string& text) { Design("ads_rewarded_failed:" + text); }
void GAManager::LogRewardedVideoDisplayFailedEvent(const std::string& text) {
    Design("ads_rewarded_display_failed:" + text);
}

void GAManager::LogMRecTriedEvent(const std::string& text) { Design("ads_mrec_tried:" + text); }
void GAManager::LogMrecLoadSuccessEvent(AdNetwork adNetwork) {
    // Wrapping the literal in std::string makes the + a string concatenation even where the
    // network name is a plain C string. The other network events that start from a literal do the
    // same.
    Design(std::string("ads_mrec_success:") + AdNetworkName(adNetwork));
}
void GAManager::LogMrecLoadFailedEvent(AdNetwork adNetwork) {
    Design(std::string("ads_mrec_failed:") + AdNetworkName(adNetwork));
}
void GAManager::LogMRecShownEvent(const std::string& placement, AdNetwork adNetwork) {
    // A blank follows the second colon: the dashboards are keyed on it.
    Design("ads_mrec_shown:" + placement + ": " + AdNetworkName(adNetwork));
}
// Hide events start with "ui_", here and for the banner, while the other MREC and banner events
// start with "ads_".
void GAManager::LogMRecHideEvent(const std::string& placement) { Design("ui_mrec_hide:" + placement); }
void GAManager::LogMrecFailedToDisplayEvent(AdNetwork adNetwork) {
    Design(std::string("ads_mrec_failed_to_display:") + AdNetworkName(adNetwork));
}

void GAManager::LogBannerTriedEvent(const std::string& text) { Design("ads_banner_tried:" + text); }
void GAManager::LogBannerLoadSuccessEvent(AdNetwork adNetwork) {
    Design(std::string("ads_banner_success:") + AdNetworkName(adNetwork));
}
void GAManager::LogBannerLoadFailedEvent(AdNetwork adNetwork) {
    Design(std::string("ads_banner_failed:") + AdNetworkName(adNetwork));
}
void GAManager::LogBannerShownEvent(AdNetwork adNetwork) {
    Design(std::string("ads_banner_shown:") + AdNetworkName(adNetwork));
}
void GAManager::LogBannerHideEvent(AdNetwork adNetwork) {
    Design(std::string("ui_banner_hide:") + AdNetworkName(adNetwork));
}
void GAManager::LogBannerFailedToDisplayEvent(AdNetwork adNetwork) {
    Design(std::string("ads_banner_failed_to_display:") + AdNetworkName(adNetwork));
}

void GAManager::Describe(nudge::TypeBuilder<GAManager>&) {}

NUDGE_REGISTER_COMPONENT(GAManager)

} // namespace monetization
