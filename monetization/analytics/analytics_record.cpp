/*
 * Turns one event into an ordered JSON object, as the uploader sends it, or into a space-separated
 * line with params as compact JSON.
 */
#include "monetization/analytics/analytics_record.h"

namespace monetization {

nlohmann::ordered_json AnalyticsRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["seq"] = seq;
    j["time"] = time;
    j["service"] = service;
    j["kind"] = kind;
    j["name"] = name;
    j["params"] = params;
    return j;
}

std::string AnalyticsRecord::ToLine() const { return service + " " + kind + " " + name + " " + params.dump(); }

} // namespace monetization
