#pragma once
// `nudge-tool events`: prints the local analytics event log, one event per line, so an author
// can see what the dashboards would receive.

#include <iosfwd>
#include <string>

namespace nudge::tool {

struct EventsOptions {
    std::string log;     ///< the log file ("" = the game's default, beside its preference store)
    std::string service; ///< only this service ("" = all)
    std::string since;   ///< only events at or after this time: seconds since 1970, or YYYY-MM-DD[THH:MM[:SS]] (UTC)
    bool json = false;   ///< JSON lines instead of readable lines
};

/// Returns the exit status: 0, or 1 with a message on err when the log or an option is unusable.
int PrintEvents(const EventsOptions& options, std::ostream& out, std::ostream& err);

/// Parses the --since text; false when it is neither form.
bool ParseSince(const std::string& text, double& seconds);

} // namespace nudge::tool
