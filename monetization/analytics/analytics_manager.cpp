/*
 * Fans each reported event out to the service wrappers. GAManager gets nearly all of them and
 * ByteBrewAnalyticsManager most, while FirebaseAnalyticsManager gets only level events and shown
 * interstitials and rewarded videos, as one ready-made string. The operations are static and keep
 * no state; they don't start the services themselves, so the behaviour's OnCreate, or a direct
 * call of StartServices, should come before the first event. OnQuit flushes what was logged.
 */
#include "monetization/analytics/analytics_manager.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/byte_brew_analytics_manager.h"
#include "monetization/analytics/firebase_analytics_manager.h"
#include "monetization/analytics/ga_manager.h"
#include "monetization/analytics/revenue_events_manager.h"
#include "monetization/config/remote_config.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

namespace {
using GA = GAManager;
using BB = ByteBrewAnalyticsManager;
using FB = FirebaseAnalyticsManager;

// For the wrapper calls that take the network as text; several medium-rectangle and banner calls
// of GAManager take the enum itself.
std::string Net(AdNetwork n) { return AdNetworkName(n); }
std::string N(int level) { return std::to_string(level); }
} // namespace

void AnalyticsManager::StartServices() {
    static bool started = false;
    if (started) return;
    // Set before the calls below, so a second behaviour, or a call made from within an Initialize,
    // returns at once and no service is started twice.
    started = true;
    BB::Initialize();
    GA::Initialize();
    RevenueEventsManager::Initialize();
}

void AnalyticsManager::OnCreate() {
    // The object has to outlive the loading scene, since its OnQuit does the final flush.
    GetObject().DontDestroyOnLoad();
    StartServices();
}

void AnalyticsManager::OnQuit() {
    // Whatever was logged reaches the disk before the process ends.
    AnalyticsServices::Flush();
}

void AnalyticsManager::LogFirstLaunchEvent() {
    BB::LogFirstLaunchEvent();
    GA::LogFirstSessionEvent();
}

// ByteBrew gets the session events as custom events under a literal name, here and in
// LogSessionEndEvent.
void AnalyticsManager::LogSessionStartEvent() {
    GA::LogSessionStartEvent();
    BB::NewCustomEvent("session_start");
}

void AnalyticsManager::SetUserPropertiesEvent(int lvl) {
    using vandrel::tools::GlobalPrefs;
    // Goes to ByteBrew alone. The install date and the test group are read at the moment of the
    // call, so both must be in place before it; a later change is reported only by calling this
    // again.
    BB::SetUserPropertiesEvent(GlobalPrefs::InstallYear(), GlobalPrefs::InstallDay(), RemoteConfig::ab_test_group, lvl);
}

void AnalyticsManager::LogSessionEndEvent() {
    GA::LogSessionEndEvent();
    BB::NewCustomEvent("session_end");
}

// The level operations share one pattern: the two wrappers get the number and build their own
// names, while the Firebase string is put together here. Level 7 gives "level_started_7".
void AnalyticsManager::LogLevelStartEvent(int level) {
    GA::LogLevelStartEvent(level);
    BB::LogLevelStartEvent(level);
    FB::LogStringEvent("level_started_" + N(level));
}
void AnalyticsManager::LogLevelGameplay(int level) {
    GA::LogLevelGameplayEvent(level);
    BB::LogLevelGameplay(level);
    FB::LogStringEvent("level_gameplay_" + N(level));
}
void AnalyticsManager::LogLevelCompletedEvent(int level) {
    GA::LogLevelCompletedEvent(level);
    BB::LogLevelCompletedEvent(level);
    FB::LogStringEvent("level_completed_" + N(level));
}
void AnalyticsManager::LogLevelSkipEvent(int level) {
    GA::LogLevelSkipEvent(level);
    BB::LogLevelSkipEvent(level);
    FB::LogStringEvent("level_skip_" + N(level));
}
void AnalyticsManager::LogLevelHint(int level) {
    GA::LogLevelHintEvent(level);
    BB::LogLevelHint(level);
    FB::LogStringEvent("level_hint_" + N(level));
}
void AnalyticsManager::LogLevelRestartEvent(int level) {
    GA::LogLevelRestartEvent(level);
    BB::LogLevelRestartEvent(level);
    // Unlike the other level strings this one holds blanks: level 7 gives "level restart: 7". Code
    // that splits logged lines at blanks has to allow for that.
    FB::LogStringEvent("level restart: " + N(level));
}

// For interstitials and rewarded videos only GAManager learns the network; the ByteBrew calls take
// no network, so its events can't be told apart by it.
void AnalyticsManager::LogInterstitialTriedEvent(AdNetwork n) {
    GA::LogInterstitialTriedEvent(Net(n));
    BB::LogInterstitialTriedEvent();
}
void AnalyticsManager::LogInterstitialSuccessEvent(AdNetwork n) {
    GA::LogInterstitialSuccessEvent(Net(n));
    BB::LogInterstitiaSuccessEvent();
}
void AnalyticsManager::LogInterstitialFailedEvent(AdNetwork n) {
    GA::LogInterstitialFailedEvent(Net(n));
    BB::LogInterstitialFailedEvent();
}
// ByteBrew gets the placement here but still no network.
void AnalyticsManager::LogInterstitialShownEvent(const std::string& placement, AdNetwork n) {
    GA::LogInterstitialShownEvent(placement, Net(n));
    BB::LogInterstitialShownEvent(placement);
    // The placement becomes part of the name: "pause" gives "inter_watched:pause", so each new
    // placement makes a new event name.
    FB::LogStringEvent("inter_watched:" + placement);
}
void AnalyticsManager::LogInterVideoDisplayFailedEvent(AdNetwork n) {
    GA::LogInterstitialDisplayFailedEvent(Net(n));
    BB::LogInterstitialDisplayFailedEvent();
}

void AnalyticsManager::LogRewardedVideoTriedEvent(AdNetwork n) {
    GA::LogRewardedVideoTriedEvent(Net(n));
    BB::LogRewardedVideoTriedEvent();
}
void AnalyticsManager::LogRewardedVideoSuccessEvent(AdNetwork n) {
    GA::LogRewardedVideoSuccessEvent(Net(n));
    BB::LogRewardedVideoSuccessEvent();
}
void AnalyticsManager::LogRewardedVideoFailedEvent(AdNetwork n) {
    GA::LogRewardedVideoFailedEvent(Net(n));
    BB::LogRewardedVideoFailedEvent();
}
// The only rewarded-video operation that also reaches Firebase; "rv_level_hint" gives
// "rewarded_watched:rv_level_hint".
void AnalyticsManager::LogRewardedVideoShownEvent(const std::string& placement, AdNetwork n) {
    GA::LogRewardedVideoEvent(placement, Net(n));
    BB::LogRewardedVideoEvent(placement);
    FB::LogStringEvent("rewarded_watched:" + placement);
}
void AnalyticsManager::LogRewardedVideoDisplayFailedEvent(AdNetwork n) {
    GA::LogRewardedVideoDisplayFailedEvent(Net(n));
    BB::LogRewardedVideoDisplayFailedEvent();
}

// The medium-rectangle and banner events that take only a network hand the second service the
// network's name as their "placement".
void AnalyticsManager::LogMrecTriedEvent(AdNetwork ad) {
    GA::LogMRecTriedEvent(Net(ad));
    BB::LogMRecTriedEvent(Net(ad));
}
// GAManager takes the enum from here on, where the tried event above passes its name.
void AnalyticsManager::LogMrecLoadSuccessEvent(AdNetwork n) {
    GA::LogMrecLoadSuccessEvent(n);
    BB::LogMRecSuccessEvent(Net(n));
}
void AnalyticsManager::LogMrecLoadFailedEvent(AdNetwork n) {
    GA::LogMrecLoadFailedEvent(n);
    BB::LogMRecFailedEvent(Net(n));
}
// This one has a real placement, so ByteBrew gets that and not the network's name, and only
// GAManager sees both. Firebase is not told, unlike for the shown events of the full-screen ads.
void AnalyticsManager::LogMRecShownEvent(const std::string& placement, AdNetwork n) {
    GA::LogMRecShownEvent(placement, n);
    BB::LogMRecShownEvent(placement);
}
// No network is passed in, so the hide event can be matched to its shown event by placement only.
void AnalyticsManager::LogMRecHideEvent(const std::string& placement) {
    GA::LogMRecHideEvent(placement);
    BB::LogMRecHideEvent(placement);
}
// Reported to GAManager alone, as is the banner's display failure; a comparison of failures
// between the services has to leave these two out.
void AnalyticsManager::LogMrecFailedToDisplayEvent(AdNetwork n) { GA::LogMrecFailedToDisplayEvent(n); }

// Banner operations carry no placement at all, so in ByteBrew's placement field MaxAdNetwork and
// AdmobAdNetwork are told apart by name only.
void AnalyticsManager::LogBannerTriedEvent(AdNetwork n) {
    GA::LogBannerTriedEvent(Net(n));
    BB::LogBannerTriedEvent(Net(n));
}
void AnalyticsManager::LogBannerLoadSuccessEvent(AdNetwork n) {
    GA::LogBannerLoadSuccessEvent(n);
    BB::LogBannerSuccessEvent(Net(n));
}
void AnalyticsManager::LogBannerLoadFailedEvent(AdNetwork n) {
    GA::LogBannerLoadFailedEvent(n);
    BB::LogBannerFailedEvent(Net(n));
}
void AnalyticsManager::LogBannerShownEvent(AdNetwork n) {
    GA::LogBannerShownEvent(n);
    BB::LogBannerShownEvent(Net(n));
}
// Takes the network where LogMRecHideEvent takes a placement, so the two hide events are keyed
// differently in both services.
void AnalyticsManager::LogBannerHideEvent(AdNetwork n) {
    GA::LogBannerHideEvent(n);
    BB::LogBannerHideEvent(Net(n));
}
void AnalyticsManager::LogBannerFailedToDisplayEvent(AdNetwork n) { GA::LogBannerFailedToDisplayEvent(n); }

void AnalyticsManager::Describe(nudge::TypeBuilder<AnalyticsManager>&) {}

NUDGE_REGISTER_COMPONENT(AnalyticsManager)

} // namespace monetization
