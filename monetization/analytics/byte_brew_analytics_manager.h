#pragma once
// The wrapper of the second analytics service: custom events with string parameters,
// progressions by environment and stage, and user attributes. Callers go through AnalyticsManager.

#include <utility>
#include <vector>
#include <string>

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// Service wrapper; every operation is static.
class ByteBrewAnalyticsManager : public nudge::Behaviour {
public:
    static constexpr const char* FirstSessionKey = "FirstSessionKeyByteBrew";

    /// Starts the service (once; its keys and switches live in the service's own settings).
    static void Initialize();
    static bool IsInitialized();

    // --- the service's calls ---------------------------------------------------------------
    static void NewCustomEvent(const std::string& name);
    /// Parameters in the order given.
    static void NewCustomEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
    /// status "started" or "completed".
    static void NewProgressionEvent(const char* status, const std::string& environment, const std::string& stage);
    static void SetCustomUserAttribute(const std::string& key, int value);
    static void SetCustomUserAttribute(const std::string& key, const std::string& value);

    // --- events -----------------------------------------------------------------------------
    static void LogFirstLaunchEvent();
    static void LogFirstLaunchEvent(const std::string& value);
    static void LogSessionStartEvent(const std::string& value);
    static void LogSessionEnd(const std::string& value);
    static void SetUserPropertiesEvent(int installYear, int installDay, const std::string& value, int level);
    static void LogLevelStartEvent(int level);
    static void LogLevelCompletedEvent(int level);
    static void LogLevelSkipEvent(int level);
    static void LogLevelGameplay(int level);
    static void LogLevelHint(int level);
    static void LogLevelRestartEvent(int level);
    static void LogInterstitialTriedEvent();
    static void LogInterstitiaSuccessEvent();
    static void LogInterstitialFailedEvent();
    static void LogInterstitialShownEvent(const std::string& placement);
    static void LogInterstitialDisplayFailedEvent();
    static void LogRewardedVideoTriedEvent();
    static void LogRewardedVideoEvent(const std::string& placement);
    static void LogRewardedVideoSuccessEvent();
    static void LogRewardedVideoFailedEvent();
    static void LogRewardedVideoDisplayFailedEvent();
    static void LogMRecTriedEvent(const std::string& placement);
    static void LogMRecSuccessEvent(const std::string& placement);
    static void LogMRecFailedEvent(const std::string& placement);
    static void LogMRecShownEvent(const std::string& placement);
    static void LogMRecHideEvent(const std::string& placement);
    static void LogBannerTriedEvent(const std::string& placement);
    static void LogBannerSuccessEvent(const std::string& placement);
    static void LogBannerFailedEvent(const std::string& placement);
    static void LogBannerShownEvent(const std::string& placement);
    static void LogBannerHideEvent(const std::string& placement);

    /// Content registration (no fields).
    static void Describe(nudge::TypeBuilder<ByteBrewAnalyticsManager>& t);
    const char* TypeName() const override { return "ByteBrewAnalyticsManager"; }
};

} // namespace monetization
