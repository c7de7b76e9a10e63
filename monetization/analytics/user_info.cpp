/*
 * Keeps the first-launch moment, two event flags and two ad counters in the preference store.
 * Moments pass through EncodeLocal to decimal text and come back through LoadTime and Decode. The
 * launch methods read time through Now, which a test clock can replace. SetGameLaunched has to run
 * before DaysSinceFirstLaunch can give anything but 0.
 */
#include "monetization/analytics/user_info.h"

#include <cerrno>
#include <cstdlib>

#include "engine/prefs/prefs.h"

namespace monetization {

namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
constexpr int64_t kUnixEpochTicks = 621355968000000000LL; // 1970-01-01 in ticks since 0001-01-01
constexpr int64_t kMaxTicks = 3155378975999999999LL;      // 9999-12-31 23:59:59.9999999
constexpr int64_t kTicksPerDay = 864000000000LL;
// The low 62 bits hold the ticks and the top two bits the kind.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// The top bit alone makes the kind 2, "local".
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int kKindShift = 62;

std::optional<UserInfo::TimePoint>& TestClock() {
    static std::optional<UserInfo::TimePoint> clock;
    return clock;
}

// One second after the Unix epoch gives kUnixEpochTicks + 10000000. Clock detail finer than 100 ns
// is cut off.
int64_t TicksOf(UserInfo::TimePoint t) {
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
}
} // namespace

UserInfo::TimePoint UserInfo::Now() { return TestClock() ? *TestClock() : std::chrono::system_clock::now(); }
void UserInfo::SetClockForTests(std::optional<TimePoint> now) { TestClock() = now; }

int64_t UserInfo::EncodeLocal(TimePoint value) {
    // A local date-time is kept as the ticks of its UTC moment with the "local" kind bits.
    int64_t ticks = TicksOf(value);
    // A negative count would spill into the kind bits, so 2^62 is added: -1 becomes 2^62 - 1.
    if (ticks < 0) ticks += kTicksCeiling;
    return int64_t(uint64_t(ticks) | kLocalMask);
}

std::optional<UserInfo::TimePoint> UserInfo::Decode(int64_t data) {
    const uint64_t bits = uint64_t(data);
    int64_t ticks = int64_t(bits & kTicksMask);
    const unsigned kind = unsigned(bits >> kKindShift);
    // Kinds 2 and 3 both count as local. Ticks in the last day below 2^62 are taken as wrapped
    // negatives, so 2^62 - 1 turns back into -1, which the range check then refuses.
    if (kind >= 2) {
        // Local: UTC ticks, wrapped below zero by the ceiling.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks - kUnixEpochTicks)));
}

void UserInfo::SaveTime(const std::string& key, TimePoint value) {
    // The local bit is the sign bit, so the saved text starts with a minus sign.
    nudge::Prefs::SetString(key, std::to_string(EncodeLocal(value)));
}

UserInfo::TimePoint UserInfo::LoadTime(const std::string& key, TimePoint defaultValue) {
    const std::string text = nudge::Prefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // good text look bad.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Refuses overflow, text with no digits and trailing characters such as "12x".
    if (errno != 0 || end == text.c_str() || *end != '\0') return defaultValue;
    const std::optional<TimePoint> t = Decode(int64_t(v));
    return t ? *t : defaultValue;
}

void UserInfo::SetGameLaunched(bool /*value*/) {
    // Only the first call writes; later launches keep the original moment.
    if (!nudge::Prefs::HasKey(FirstLaunchDatePrefKey)) SaveTime(FirstLaunchDatePrefKey, Now());
}

int UserInfo::DaysSinceFirstLaunch() {
    // Read once and also used as the default, so a missing entry gives a difference of exactly
    // zero. With a stored launch 47 hours ago the result is 1, at 48 hours it is 2.
    const TimePoint now = Now();
    const TimePoint first = LoadTime(FirstLaunchDatePrefKey, now);
    // Whole days, the fraction dropped toward zero.
    return int(std::chrono::duration_cast<std::chrono::hours>(now - first).count() / 24);
}

void UserInfo::SaveBool(const std::string& key, bool value) { nudge::Prefs::SetInt(key, value ? 1 : 0); }
bool UserInfo::LoadBool(const std::string& key, bool /*defaultValue*/) { return nudge::Prefs::GetInt(key, 0) == 1; }

bool UserInfo::Day3EventLogged() { return LoadBool(Day3EventLoggedPrefsKey, false); }
void UserInfo::SetDay3EventLogged(bool value) { SaveBool(Day3EventLoggedPrefsKey, value); }
bool UserInfo::Day7EventLogged() { return LoadBool(Day7EventLoggedPrefsKey, false); }
void UserInfo::SetDay7EventLogged(bool value) { SaveBool(Day7EventLoggedPrefsKey, value); }
int UserInfo::WatchedRewardedCount() { return nudge::Prefs::GetInt(WatchedRewardedCountPrefKey, 0); }
void UserInfo::SetWatchedRewardedCount(int value) { nudge::Prefs::SetInt(WatchedRewardedCountPrefKey, value); }
int UserInfo::WatchedInterstitialCount() { return nudge::Prefs::GetInt(WatchedInterstitialCountPrefKey, 0); }
void UserInfo::SetWatchedInterstitialCount(int value) { nudge::Prefs::SetInt(WatchedInterstitialCountPrefKey, value); }

} // namespace monetization
