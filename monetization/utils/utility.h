#pragma once
// The monetization kit's static helpers: configuration text to values, a one-line text form of
// a text dictionary, a compact number formatter, screen-shape checks, reachability and delayed
// calls on a behaviour.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace nudge {
class Behaviour;
}

namespace monetization {

/// A text that is not a value of the asked type ("abc" as a number, "yes" as a switch).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A missing (null) text where one is required, or a call outside an operation's domain.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Text dictionary of DictionaryToString / StringToDictionary (enumerated in key order).
using TextDictionary = std::map<std::string, std::string>;

/// Static helpers. Main thread only. Conversions raise FormatError / ArgumentError to the caller
/// and log nothing. A "blank" text is the empty text or exactly "-".
class Utility {
public:
    // --- text to value --------------------------------------------------------------------
    /// "true" / "false" in any letter case, white space around allowed; anything else raises
    /// FormatError (the empty text included); a null text raises ArgumentError.
    static bool ToBool(const std::string& val);
    static bool ToBool(const char* val);
    /// Blank or null: 0. Otherwise the part before the first "." as a 32-bit decimal integer
    /// (white space around and a leading sign allowed): 12.9 gives 12, -3.7 gives -3.
    static int32_t ToInt(const std::string& val);
    static int32_t ToInt(const char* val);
    /// As ToInt, 64-bit.
    static int64_t ToLong(const std::string& val);
    static int64_t ToLong(const char* val);
    /// Blank: 0. A number with "." as decimal point, exponent and "," thousands separators.
    static float ToFloat(const std::string& val);
    static double ToDouble(const std::string& val);
    /// Blank or null: empty. Otherwise split at every ";", empty pieces kept.
    static std::vector<std::string> ToListString(const std::string& val);
    static std::vector<std::string> ToListString(const char* val);
    /// Blank: (0, 0, 0). "(x:y:z)" or "x:y:z", each piece through ToFloat.
    static nudge::Vec3 ToVector3(const std::string& sVector);

    // --- dictionaries ---------------------------------------------------------------------
    /// key=value pieces joined with ";" (no escaping: keys and values must not hold ";" or "=").
    static std::string DictionaryToString(const TextDictionary& data);
    /// Pieces that split at "=" into exactly two parts become entries; the rest are dropped.
    /// A key that occurs twice raises ArgumentError.
    static TextDictionary StringToDictionary(const std::string& data);
    /// Adds every entry of collection whose key source lacks; never overwrites.
    template <typename Map>
    static void AddDictionaryElementInDictionary(Map& source, const Map& collection) {
        for (const auto& [key, value] : collection) source.emplace(key, value);
    }
    /// The value under key, or the value type's default.
    template <typename Map, typename Key>
    static typename Map::mapped_type GetValue(const Map& data, const Key& key) {
        auto it = data.find(key);
        return it == data.end() ? typename Map::mapped_type{} : it->second;
    }

    // --- numbers --------------------------------------------------------------------------
    /// 512 -> "512", 1550 -> "1.5k", 2 500 000 -> "2.5M": thousands steps with one decimal kept
    /// by cutting. Negative numbers are never shortened. d must be finite (ArgumentError).
    static std::string ConvertToMetricPrefixNotation(float d);
    /// A uniformly chosen integer of [min, max) not in numbersToExclude. ArgumentError when
    /// no candidate is left or max < min.
    static int GetRandomValueExceptArray(int min, int max, const std::vector<int>& numbersToExclude);

    // --- delayed calls (game time) --------------------------------------------------------
    /// Only when go is active and enabled: calls callback after runAfterSeconds of game time,
    /// unless go is deactivated or destroyed first.
    static void RunAfterDelay(nudge::Behaviour* go, float runAfterSeconds, std::function<void()> callback);
    /// As RunAfterDelay; returns the started routine (0 when go was inactive) for StopRoutine.
    static nudge::RoutineId RunAfterDelayAndReturnCoroutine(nudge::Behaviour* go, float runAfterSeconds,
                                                            std::function<void()> callback);
    /// The waiting routine itself, not started.
    static nudge::Routine RunAfterDelay(float afterSeconds, std::function<void()> callback);

    // --- reachability ---------------------------------------------------------------------
    /// Result of the last web probe (InternetConnectivityChecker).
    static bool IsInternetConnected() { return s_internetConnected; }
    static void SetIsInternetConnected(bool connected) { s_internetConnected = connected; }
    /// True when the kernel lists a usable network route that is not loopback (IPv4 or IPv6).
    /// No server is contacted.
    static bool IsInternetAvailable();
    /// The same check (the kernel has no finer notion of reachability).
    static bool IsInternetReachable() { return IsInternetAvailable(); }
    /// The rule of IsInternetAvailable on the texts of /proc/net/route and /proc/net/ipv6_route.
    static bool HasNetworkRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
    /// Replaces the kernel's answer: "" = read the kernel (default), "on" / "off" = fixed.
    /// For a device without network (--offline) and tests.
    static void SetReachabilityOverride(std::string_view mode);
    /// A routine that GETs the probe page once and calls action with whether it answered
    /// without error (false at once, contacting nothing, when no probe page is set).
    static nudge::Routine checkInternetConnection(std::function<void(bool)> action);

    // --- screen shape ---------------------------------------------------------------------
    static void Initialize();
    static bool IsiPhoneX();
    static bool IsOlderIphone() { return true; }
    static bool IsIphoneX() { return s_isIphoneX; }
    static bool IsOldIphone() { return s_isOldIphone; }
    /// Shorter side / longer side.
    static float ScreenRatio();
    /// width / height, measured on first use and kept.
    static float AspectRatio();
    /// The portrait ratio is below 0.56 (9 : 16 is not ultra-wide, 9 : 19.5 is).
    static bool IsUltraWide();
    /// height / width.
    static float DeviceAspectRatio();

    // --- text -----------------------------------------------------------------------------
    /// Trims white space, then removes every ".": " 1.2.3 " gives "123".
    static std::string TrimBundleVersionString(const std::string& str);
    /// Kept for the interface; does nothing.
    static void RecreateDirectory(const std::string& path);

private:
    static inline bool s_internetConnected = false;
    static inline bool s_isIphoneX = false;
    static inline bool s_isOldIphone = false;
    static inline float s_aspectRatio = 0.0f;
};

} // namespace monetization
