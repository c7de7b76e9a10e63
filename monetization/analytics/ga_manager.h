#pragma once
// The wrapper of the first analytics service: design, progression and ad events with the
// names its dashboards are keyed on. Callers go through AnalyticsManager.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "monetization/ads/ads_placement.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// Service wrapper; a behaviour only for its first-frame hook. Every event operation is static.
class GAManager : public nudge::Behaviour {
public:
    static constexpr const char* GaFirstSessionKey = "GaFirstSessionKey";

    /// Starts the service and subscribes it to the mediation SDK's impression revenue (once).
    static void Initialize();
    static bool IsInitialized();

    // --- the service's calls ---------------------------------------------------------------
    static void NewDesignEvent(const std::string& eventId);
    /// status "Start" or "Complete"; names are the progression's levels; score when hasScore.
    static void NewProgressionEvent(const char* status, const std::vector<std::string>& names, bool hasScore = false,
                                    int score = 0);
    /// action "show"; adType "interstitial" or "rewarded_video".
    static void NewAdEvent(const char* action, const char* adType, const std::string& sdkName,
                           const std::string& placement);

    // --- events -----------------------------------------------------------------------------
    static void LogFirstSessionEvent();
    static void LogSessionStartEvent();
    static void LogSessionEndEvent();
    static void LogLevelStartEvent(int level);
    static void LogLevelCompletedEvent(int level_no);
    static void LogLevelSkipEvent(int level_no);
    static void LogLevelGameplayEvent(int level_no);
    static void LogLevelHintEvent(int level_no);
    static void LogLevelRestartEvent(int level_no);
    static void LogInterstitialTriedEvent(const std::string& text);
    static void LogInterstitialSuccessEvent(const std::string& text);
    static void LogInterstitialFailedEvent(const std::string& text);
    static void LogInterstitialShownEvent(const std::string& placement, const std::string& text);
    static void LogGAInterstitialVideoEvent(const char* adAction, const std::string& placement);
    static void LogInterstitialDisplayFailedEvent(const std::string& text);
    static void LogRewardedVideoTriedEvent(const std::string& text);
    static void LogRewardedVideoEvent(const std::string& placement, const std::string& text);
    static void LogGARewardedVideoEvent(const char* adAction, const std::string& placement);
    static void LogRewardedVideoSuccessEvent(const std::string& text);
    static void LogRewardedVideoFailedEvent(const std::string& text);
    static void LogRewardedVideoDisplayFailedEvent(const std::string& text);
    static void LogMRecTriedEvent(const std::string& text);
    static void LogMrecLoadSuccessEvent(AdNetwork adNetwork);
    static void LogMrecLoadFailedEvent(AdNetwork adNetwork);
    static void LogMRecShownEvent(const std::string& placement, AdNetwork adNetwork);
    static void LogMRecHideEvent(const std::string& placement);
    static void LogMrecFailedToDisplayEvent(AdNetwork adNetwork);
    static void LogBannerTriedEvent(const std::string& text);
    static void LogBannerLoadSuccessEvent(AdNetwork adNetwork);
    static void LogBannerLoadFailedEvent(AdNetwork adNetwork);
    static void LogBannerShownEvent(AdNetwork adNetwork);
    static void LogBannerHideEvent(AdNetwork adNetwork);
    static void LogBannerFailedToDisplayEvent(AdNetwork adNetwork);

    /// Content registration (no fields).
    static void Describe(nudge::TypeBuilder<GAManager>& t);
    const char* TypeName() const override { return "GAManager"; }
};

} // namespace monetization
