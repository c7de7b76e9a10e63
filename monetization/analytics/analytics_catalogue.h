#pragma once
// The event catalogue as the code produces it: each facade operation run once with sample
// values, and what each service received. docs/analytics.md is generated from it.

#include <functional>
#include <string>
#include <vector>

namespace monetization {

class AnalyticsCatalogue {
public:
    struct Entry {
        std::string operation;             ///< "LogLevelCompletedEvent(7)"
        std::vector<std::string> received; ///< "GameAnalytics design level_completed:level_7 {}", "hook ..."
    };
    /// Runs every facade operation (on an in-memory preference store and event log, restored
    /// afterwards) and collects what the services and the hook received.
    static std::vector<Entry> Collect();
    /// The catalogue as a Markdown table: operation | service | kind | name | parameters.
    static std::string Markdown();
};

} // namespace monetization
