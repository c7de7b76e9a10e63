#pragma once
// One event as an analytics service receives it: which service, what kind of call, the event
// name and its parameters in the order they were given.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace monetization {

/// Service names as they appear in the local event log.
namespace service {
inline constexpr const char* GameAnalytics = "GameAnalytics";
inline constexpr const char* ByteBrew = "ByteBrew";
inline constexpr const char* Firebase = "Firebase";
inline constexpr const char* Adjust = "Adjust";
} // namespace service

/// An event of one service. Kinds: "design", "progression", "ad", "impression" (GameAnalytics);
/// "custom", "progression", "attribute" (ByteBrew); "event" (Firebase); "ad_revenue" (Adjust).
struct AnalyticsRecord {
    int64_t seq = 0; ///< order of logging, unique in one event log (0 until logged)
    double time = 0; ///< seconds since 1970 (UTC) when logged
    std::string service;
    std::string kind;
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();

    /// {"seq":..,"time":..,"service":..,"kind":..,"name":..,"params":{..}}
    nlohmann::ordered_json ToJson() const;
    /// One line for people: "GameAnalytics design level_completed:level_7 {}".
    std::string ToLine() const;
};

} // namespace monetization
