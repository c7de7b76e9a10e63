#pragma once
// Puts the game together: preference store, engine systems, scenes, event log, scripted input
// and screenshots, then runs the loop in a window or headless.

#include "apps/nudge/event_log_writer.h"
#include "apps/nudge/run_options.h"

namespace nudge {
class Engine;
}

namespace nudge_app {

class GameApp {
public:
    explicit GameApp(RunOptions options);
    /// Runs until the frames are done, the watched event has passed or the window closed.
    /// Returns 0, 1 when the screen or the store could not be set up, 2 for bad input files.
    int Run();

private:
    bool OpenPrefs();
    void AddSystems(nudge::Engine& engine);
    bool LoadScript(nudge::Engine& engine);
    void RegisterScenes(nudge::Engine& engine);
    /// After every frame: false once the watched event is far enough behind.
    bool KeepGoing();

    RunOptions m_options;
    EventLogWriter m_events;
};

} // namespace nudge_app
