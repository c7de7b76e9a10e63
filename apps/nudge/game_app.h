#pragma once
// Puts the game together: preference store, engine systems, the loading and game scenes from the
// content files, event log, scripted input and screenshots, then runs the loop in a window or headless.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/nudge/event_log_writer.h"
#include "apps/nudge/output_recorder.h"
#include "apps/nudge/run_options.h"

namespace nudge {
class Engine;
class ScriptedInput;
}

namespace nudge_app {

class GameApp {
public:
    explicit GameApp(RunOptions options);
    ~GameApp();
    /// Runs until the frames are done, the watched event has passed, the window closed or (headless)
    /// SIGINT or SIGTERM came. Returns an exit_status (run_options.h), 128 + the signal number
    /// after a signal; every failure is named in the log.
    int Run();
    /// In a page (game_app_browser.cpp): sets the game up as Run does and hands the frames to the
    /// browser; returns at once with 0 while the game goes on. The GameApp must live on.
    int RunInBrowser();

    /// Build index of the loading scene and of the game scene.
    static constexpr int kLoadingScene = 0;
    static constexpr int kGameScene = 1;
    /// Content files of the two scenes.
    static constexpr const char* kLoadingScenePath = "scenes/loading.json";
    static constexpr const char* kGameScenePath = "scenes/game.json";

    /// Registers every content type the game's files use (engine modules and game).
    static void RegisterContentTypes();
    /// How the game gets from the loading scene to the game scene. Full: the loading scene's own
    /// path (configuration, the loading bar), reading the game scene a piece per frame meanwhile.
    /// Skip (--skip-loading): the loading scene hands over after its first frame and the game
    /// scene is read at once. UntilRead: the loading scene's own path is stopped and it hands
    /// over once it has read the game scene, a piece per frame, and given the pictures of the
    /// game's first frames a few frames to be made (the frames a player sees while the game
    /// starts, without the wait for the bar).
    enum class Loading { Full, Skip, UntilRead };
    /// Registers the loading and game scenes of the content folder on engine (showcase: the
    /// drawing showcase as scene 0; skipLoading: Loading::Skip, else Full).
    /// adTestPanel: the game scene gets the ad test screen (a development aid).
    static void RegisterScenes(nudge::Engine& engine, bool showcase, bool skipLoading = false,
                               bool adTestPanel = false);
    static void RegisterScenes(nudge::Engine& engine, bool showcase, Loading loading, bool adTestPanel = false);
    /// Stops the loading scene's own path in the scene just built and loads the game scene at
    /// the end of the first frame (--skip-loading).
    static void SkipLoading(nudge::Engine& engine);
    /// Stops the loading scene's own path in the scene just built (its configuration, bar and
    /// watchdog never start); what it keeps across the load (the ad manager) stays.
    static void StopLoadingPath(nudge::Engine& engine);
    /// Adds the systems the game needs (input, audio, tween, physics, pool) to engine.
    /// debugKeys switches the developer keys on (they are on in a debug build's window anyway).
    static void AddSystems(nudge::Engine& engine, bool headless, bool debugKeys = false);
    /// Scene files that did not load in this process.
    static int SceneLoadFailures();
    /// Runs without a screen (--no-render): wires the interface, the input's camera conversions and
    /// the virtual cameras, which the render system does otherwise. Call after AddSystems.
    static void WireWithoutScreen(nudge::Engine& engine);
    /// Reads a scripted-input file; a top-level "level" (the level a solution file is for) is
    /// allowed and ignored. nullptr with error set when it can't be used.
    static std::unique_ptr<nudge::ScriptedInput> ReadScript(const std::string& path, std::string& error);

private:
    bool OpenPrefs();
    /// The ad simulation profile, the primary ad network and the memory file; false on a bad
    /// command line.
    bool SetUpAds();
    /// Data folder, settings file, configuration and crash reporting for this run.
    void SetUpServices();
    bool LoadScript(nudge::Engine& engine);
    /// After every frame: logs state changes; false once the watched event is far enough behind.
    bool AfterFrame(nudge::Engine& engine);
    bool KeepGoing();
    /// Writes the "RunEnd" record and the store's waiting changes.
    void EndRun();
    /// The exit status of a finished run, with a log line naming what went wrong.
    int Outcome(int screenshotsWritten, int screenshotsFailed) const;

    RunOptions m_options;
    EventLogWriter m_events;
    OutputRecorder m_outputs;
    /// Screens and time scale after the last frame (a "State" record is written when they change).
    nlohmann::json m_lastState;
    /// Changes to the store could not be written by the end of the run.
    bool m_prefsLost = false;
};

} // namespace nudge_app
