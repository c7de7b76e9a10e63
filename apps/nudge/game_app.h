#pragma once
// Puts the game together: preference store, engine systems, scenes, event log, scripted input
// and screenshots, then runs the loop in a window or headless.

#include "apps/nudge/event_log_writer.h"
#include "apps/nudge/run_options.h"

namespace nudge_app {

class GameApp {
public:
    explicit GameApp(RunOptions options);
    /// Runs until the frames are done, the watched event has passed or the window closed.
    int Run();

private:
    bool OpenPrefs();
    RunOptions m_options;
    EventLogWriter m_events;
};

} // namespace nudge_app
