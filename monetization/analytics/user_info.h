#pragma once
// Retention facts kept in the preference store: the moment of the first launch, whether the
// day-3 and day-7 events were sent, and how many rewarded and interstitial ads were watched.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace monetization {

/// Static store of retention facts. Moments are saved as the 64-bit date-time encoding of a
/// local time (ticks of 100 ns since 0001-01-01 of the UTC moment, kind bits "local"), written
/// as decimal text, so files written by earlier builds of the game read the same.
class UserInfo {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static inline std::string FirstLaunchDatePrefKey = "FirstLaunchDatePrefKey";
    static inline std::string Day3EventLoggedPrefsKey = "Day3EventLoggedPrefsKey";
    static inline std::string Day7EventLoggedPrefsKey = "Day7EventLoggedPrefsKey";
    static inline std::string WatchedRewardedCountPrefKey = "WatchedRewardedCountPrefKey";
    static inline std::string WatchedInterstitialCountPrefKey = "WatchedInterstitialCountPrefKey";

    /// Stores the first launch (now) unless one is stored already; the value is not used.
    static void SetGameLaunched(bool value);
    /// Whole days since the first launch (fraction dropped); 0 when none is stored.
    static int DaysSinceFirstLaunch();
    static bool Day3EventLogged();
    static void SetDay3EventLogged(bool value);
    static bool Day7EventLogged();
    static void SetDay7EventLogged(bool value);
    static int WatchedRewardedCount();
    static void SetWatchedRewardedCount(int value);
    static int WatchedInterstitialCount();
    static void SetWatchedInterstitialCount(int value);

    static void SaveTime(const std::string& key, TimePoint value);
    /// The stored moment; defaultValue when absent, empty, not a number or not a valid encoding.
    static TimePoint LoadTime(const std::string& key, TimePoint defaultValue);
    static void SaveBool(const std::string& key, bool value);
    /// True only when the stored int is exactly 1; the default is not used.
    static bool LoadBool(const std::string& key, bool defaultValue);

    /// The 64-bit encoding of a moment as a local date-time, and back (nullopt when invalid).
    static int64_t EncodeLocal(TimePoint value);
    static std::optional<TimePoint> Decode(int64_t data);

    /// The clock (tests move it).
    static TimePoint Now();
    static void SetClockForTests(std::optional<TimePoint> now);
};

} // namespace monetization
