#pragma once
// Retention and milestone hooks. Only the rewarded-video count does anything; the other hooks
// mark where retention, milestone, attribution and purchase events would be sent.

#include <string>

namespace monetization {

/// Static hooks; all but OnRewardedVideoShown are deliberately empty.
class UserInfoManager {
public:
    static void Initialize() {}
    static void ContinueInitialize() {}
    static void LogRetentionEvent() {}
    static void LogD3RetainedEvent() {}
    static void LogD7RetainedEvent() {}
    /// Counts a rewarded video watched to the end (result true); the placement is not used.
    static void OnRewardedVideoShown(const std::string& placement, bool result);
    static void LogWatchRewarded5Event() {}
    static void LogWatchRewarded10Event() {}
    static void LogWatchRewarded15Event() {}
    static void LogLevel5CompleteEvent() {}
    static void LogAdjustEvent(const std::string& /*eventId*/) {}
    static void LogInAppPurchaseEvent(const std::string& /*inappId*/, double /*amount*/,
                                      const std::string& /*currencyCode*/, const std::string& /*transactionId*/) {}
    static void LogInAppFailedEvent(const std::string& /*inappId*/, const std::string& /*reason*/) {}
};

} // namespace monetization
