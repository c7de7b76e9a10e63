#pragma once
// The analytics event log for one run of the game: opened beside the preference store (or in
// memory for throw-away runs), uploaded when a collector is given, committed when the window
// goes to the background and closed at the end of the run.

#include <string>

#include "apps/nudge/run_options.h"

namespace nudge_app {

class EventLogWriter;

class AnalyticsRun {
public:
    /// Every analytics event also goes to events (as "kind":"analytics" lines).
    AnalyticsRun(const RunOptions& options, EventLogWriter& events);
    ~AnalyticsRun();
    AnalyticsRun(const AnalyticsRun&) = delete;
    AnalyticsRun& operator=(const AnalyticsRun&) = delete;

    /// False when an option was unusable (the message was printed).
    bool Ok() const { return m_ok; }

private:
    bool m_ok = true;
    int m_observer = 0;
    int m_focus = 0;
};

} // namespace nudge_app
