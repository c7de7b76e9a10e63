#pragma once
// The analytics facade: every gameplay, session and ad event of the game is reported through
// its static Log... operations, which hand each event to the service wrappers with the names
// and parameters their dashboards are keyed on.

#include <string>

#include "engine/core/behaviour.h"
#include "monetization/ads/ads_placement.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// Static analytics facade; as a behaviour (in the loading scene) it starts the services and
/// keeps its object across scene loads. Every level number passed in is 1-based.
class AnalyticsManager : public nudge::Behaviour {
public:
    static void LogFirstLaunchEvent();
    static void LogSessionStartEvent();
    static void SetUserPropertiesEvent(int lvl);
    static void LogSessionEndEvent();

    static void LogLevelStartEvent(int level);
    static void LogLevelGameplay(int level);
    static void LogLevelCompletedEvent(int level);
    static void LogLevelSkipEvent(int level);
    static void LogLevelHint(int level);
    static void LogLevelRestartEvent(int level);

    static void LogInterstitialTriedEvent(AdNetwork adNetwork);
    static void LogInterstitialSuccessEvent(AdNetwork adNetwork);
    static void LogInterstitialFailedEvent(AdNetwork adNetwork);
    static void LogInterstitialShownEvent(const std::string& placement, AdNetwork adNetwork);
    static void LogInterVideoDisplayFailedEvent(AdNetwork adNetwork);

    static void LogRewardedVideoTriedEvent(AdNetwork adNetwork);
    static void LogRewardedVideoSuccessEvent(AdNetwork adNetwork);
    static void LogRewardedVideoFailedEvent(AdNetwork adNetwork);
    static void LogRewardedVideoShownEvent(const std::string& placement, AdNetwork adNetwork);
    static void LogRewardedVideoDisplayFailedEvent(AdNetwork adNetwork);

    static void LogMrecTriedEvent(AdNetwork ad);
    static void LogMrecLoadSuccessEvent(AdNetwork adNetwork);
    static void LogMrecLoadFailedEvent(AdNetwork adNetwork);
    static void LogMRecShownEvent(const std::string& placement, AdNetwork adNetwork);
    static void LogMRecHideEvent(const std::string& placement);
    static void LogMrecFailedToDisplayEvent(AdNetwork adNetwork);

    static void LogBannerTriedEvent(AdNetwork adNetwork);
    static void LogBannerLoadSuccessEvent(AdNetwork adNetwork);
    static void LogBannerLoadFailedEvent(AdNetwork adNetwork);
    static void LogBannerShownEvent(AdNetwork adNetwork);
    static void LogBannerHideEvent(AdNetwork adNetwork);
    static void LogBannerFailedToDisplayEvent(AdNetwork adNetwork);

    /// Starts the services once per process (also done on creation of the behaviour).
    static void StartServices();

    /// Content registration (no fields).
    static void Describe(nudge::TypeBuilder<AnalyticsManager>& t);
    const char* TypeName() const override { return "AnalyticsManager"; }

protected:
    void OnCreate() override;
    void OnQuit() override;
};

} // namespace monetization
