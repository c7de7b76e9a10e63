#include "apps/nudge/game_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <SDL_hints.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "apps/nudge/analytics_run.h"
#include "apps/nudge/game_state_probe.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_load_job.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/haptics.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/platform/camera_screen_mapping.h"
#include "engine/platform/scene_preparer.h"
#include "engine/platform/showcase_scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/virtual_camera.h"
#include "engine/core/engine_system.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/ui_types.h"
#include "engine/net/web_request.h"
#include "game/core/game_types.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_preparer.h"
#include "game/core/scene_load_on_start.h"
#include "monetization/ads/ad_test_panel.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/ads_types.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/config/remote_config.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/config/service_settings.h"
#include "monetization/ads/ad_events.h"
#include "monetization/ads/ad_simulation_setup.h"
#include "monetization/startup/crash_reporter.h"
#include "monetization/startup/loading_timeout.h"
#include "monetization/startup/loading_view_controller.h"
#include "monetization/utils/utility.h"
#include "tools/global_prefs/global_prefs.h"

namespace nudge_app {

GameApp::GameApp(RunOptions options) : m_options(std::move(options)) {}
GameApp::~GameApp() = default;

void GameApp::RegisterContentTypes() { game::RegisterAllContentTypes(); }

bool GameApp::OpenPrefs() {
    // --fresh without a file plays on an empty in-memory store, so the player's real progress
    // is never wiped by a test run.
    if (m_options.fresh && m_options.prefsPath.empty()) {
        nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    } else {
        const std::string path = m_options.prefsPath.empty() ? nudge::PrefStore::DefaultPath() : m_options.prefsPath;
        if (nudge::Prefs::OpenFile(path).RefusedForeignFile()) {
            nudge::Log::Error((m_options.prefsPath.empty() ? "the preference store " : "--prefs ") + path +
                              ": not a preference store; nothing in it was changed (give a new file or one the "
                              "game made)");
            return false;
        }
        if (m_options.fresh) nudge::Prefs::DeleteAll();
    }
    if (m_options.level >= 0) {
        vandrel::tools::GlobalPrefs::SetCompletedLevels(m_options.level);
        vandrel::tools::GlobalPrefs::SetCurrentLevel(m_options.level);
    }
    return true;
}

void GameApp::SetUpServices() {
    using monetization::ServiceSettings;
    // The player's files sit beside the preference store; a run on an in-memory store keeps none.
    const std::string& store = nudge::Prefs::Current().Path();
    ServiceSettings::dataFolder = store.empty() ? std::string() : std::filesystem::path(store).parent_path().string();
    if (!ServiceSettings::dataFolder.empty()) {
        std::string error;
        std::string file = (std::filesystem::path(ServiceSettings::dataFolder) / ServiceSettings::kFileName).string();
        if (!ServiceSettings::LoadFile(file, error)) nudge::Log::Error(error + " (the settings file is ignored)");
    }
    if (!m_options.configUrl.empty()) ServiceSettings::configUrl = m_options.configUrl;
    if (m_options.configTimeoutMs > 0) ServiceSettings::fetchTimeoutOverrideMs = m_options.configTimeoutMs;
    if (m_options.offline) monetization::Utility::SetReachabilityOverride("off");
    monetization::RemoteConfigService::DefaultInstance().Reset();
    monetization::CrashReporter::SetDataFolder(ServiceSettings::dataFolder);
    monetization::CrashReporter::ReportPreviousCrash();
}

bool GameApp::SetUpAds() {
    using monetization::ServiceSettings;
    monetization::AdSimulationSetup::Choice ads;
    ads.profile = m_options.adProfile.empty() ? ServiceSettings::adProfile : m_options.adProfile;
    ads.network = m_options.adNetwork.empty() ? ServiceSettings::adNetwork : m_options.adNetwork;
    ads.baseFolder = ServiceSettings::dataFolder;
    ads.memInfoFile = m_options.memInfoFile;
    ads.headless = m_options.headless;
    std::string error;
    if (monetization::AdSimulationSetup::Apply(ads, error)) return true;
    // A bad command line stops the run; a bad settings file falls back to the default profile.
    nudge::Log::Error(error);
    if (!m_options.adProfile.empty() || !m_options.adNetwork.empty()) return false;
    ads.profile.clear();
    ads.network.clear();
    return monetization::AdSimulationSetup::Apply(ads, error);
}

void GameApp::AddSystems(nudge::Engine& engine, bool headless, bool debugKeys) {
    auto* input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
    // Developer keys: in a debug build's window, or when asked for. A release build has none,
    // so no key can unpause the game behind the pause screen.
    input->Shortcuts().enabled = debugKeys || (nudge::Device::IsDebugBuild() && !headless);
    input->Shortcuts().onSlowMotionChanged = [](bool on) {
        nudge::Time::SetSlowMotion(on ? nudge::DebugShortcuts::kSlowMotionScale : 1.0f);
    };
    nudge::Engine* e = &engine;
    input->Shortcuts().onDebugDrawChanged = [e](bool on) {
        if (auto* physics = e->GetSystem<nudge::PhysicsWorld>()) physics->SetDebugDrawEnabled(on);
    };
    nudge::AudioSettings audio;
    // Headless runs never look for a sound card: the dummy driver plays in real time and the
    // audio record still shows every sound.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine.AddSystem(std::make_unique<nudge::AudioSystem>(audio));
    // Headless runs stand in for a device that vibrates: every impact is kept in the haptics
    // record (and the event log) with its preset.
    if (headless) nudge::Haptics::SetBackend([](const nudge::HapticPulse&) { return true; });
    engine.AddSystem(std::make_unique<nudge::TweenSystem>());
    engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
}

std::unique_ptr<nudge::ScriptedInput> GameApp::ReadScript(const std::string& path, std::string& error) {
    // A solution file's "level" is read (and checked) by the script parser; the player ignores it.
    return nudge::ScriptedInput::LoadFile(path, error);
}

bool GameApp::LoadScript(nudge::Engine& engine) {
    if (m_options.inputScript.empty()) return true;
    std::string error;
    auto script = ReadScript(m_options.inputScript, error);
    if (!script) {
        nudge::Log::Error(error);
        return false;
    }
    engine.GetSystem<nudge::InputSystem>()->SetScript(std::move(script));
    return true;
}

namespace {

int g_sceneLoadFailures = 0;

// Frames the loading scene stays up, once it has read the game scene, for the pictures of the
// game's first frames to be made (Loading::UntilRead; the bar takes longer).
constexpr int kStartPictureFrames = 3;

// The game scene's file as the loading scene reads it ahead (none when the game scene is read
// at once); the game scene's builder finishes what is left.
std::shared_ptr<nudge::ContentLoadJob> g_gameSceneJob;

// A scene made from its content file (or the job reading it); a file that does not load leaves
// the scene empty, names every error in the log and counts as a failed load.
void BuildSceneFromFile(const char* path, std::shared_ptr<nudge::ContentLoadJob> job = nullptr) {
    nudge::LoadResult r = job && job->Path() == path ? job->Finish() : nudge::ContentLoader::LoadFile(path);
    if (!r.Ok()) {
        for (const std::string& e : r.errors) nudge::Log::Error(e);
        nudge::Log::Error(std::string("the scene ") + path + " did not load");
        ++g_sceneLoadFailures;
        return;
    }
    game::LevelPreparer::NoteScene(*r.content);
    nudge::InstantiateScene(*r.content);
}

// The signal that asked a headless run to stop (0: none).
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

// A headless run ends at SIGINT or SIGTERM after the frame in progress, like a command should.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int GameApp::SceneLoadFailures() { return g_sceneLoadFailures; }

void GameApp::RegisterScenes(nudge::Engine& engine, bool showcase, bool skipLoading, bool adTestPanel) {
    RegisterScenes(engine, showcase, skipLoading ? Loading::Skip : Loading::Full, adTestPanel);
}

void GameApp::RegisterScenes(nudge::Engine& engine, bool showcase, Loading loading, bool adTestPanel) {
    if (showcase) {
        engine.RegisterScene(0, "showcase", [](nudge::Engine& e) { nudge::BuildShowcaseScene(e); });
        return;
    }
    engine.RegisterScene(kLoadingScene, "loading", [loading](nudge::Engine& e) {
        g_gameSceneJob.reset();
        BuildSceneFromFile(kLoadingScenePath);
        if (loading == Loading::Skip) {
            SkipLoading(e);
            return;
        }
        // While the loading scene is up, the game scene's file is read a piece per frame, then
        // the pictures its first frames draw are made a few per frame.
        g_gameSceneJob = std::make_shared<nudge::ContentLoadJob>(kGameScenePath);
        std::weak_ptr<nudge::ContentLoadJob> job = g_gameSceneJob;
        auto onRead = [&e, job] {
            if (auto j = job.lock(); j && j->Content()) game::LevelPreparer::PrepareStart(e, *j->Content());
        };
        std::function<void()> onReady;
        if (loading == Loading::UntilRead) {
            StopLoadingPath(e);
            onReady = [&e] {
                game::SceneLoadOnStart::AdjustFirstRatePrompt();
                e.LoadScene(kGameScene);
            };
        }
        e.CreateObject("Game Scene Reader")
            ->AddComponent<nudge::ScenePreparer>()
            ->Prepare(g_gameSceneJob, onRead, kStartPictureFrames, onReady);
    });
    engine.RegisterScene(kGameScene, "game", [adTestPanel](nudge::Engine& e) {
        BuildSceneFromFile(kGameScenePath, std::move(g_gameSceneJob));
        if (adTestPanel) e.CreateObject("Ad Test Panel")->AddComponent<monetization::AdTestPanel>();
    });
}

void GameApp::StopLoadingPath(nudge::Engine& engine) {
    for (auto* c : engine.FindAll<monetization::LoadingViewController>(true)) c->SetEnabled(false);
    for (auto* c : engine.FindAll<monetization::LoadingTimeout>(true)) c->SetEnabled(false);
}

void GameApp::SkipLoading(nudge::Engine& engine) {
    // What the loading scene keeps across the load (the ad manager) stays; its loading path and
    // watchdog never start, and the game scene follows after the first frame.
    StopLoadingPath(engine);
    engine.CreateObject("Skip Loading")->AddComponent<game::SceneLoadOnStart>()->sceneIndex = kGameScene;
}

namespace {

// Without a screen there is no render system: this plays its part for the simulation (the main
// camera follows the active virtual camera) and gives the input its camera conversions.
class ScreenlessRig final : public nudge::EngineSystem {
public:
    explicit ScreenlessRig(nudge::Engine& engine) : m_engine(engine), m_mapping(engine) {}
    const nudge::CameraScreenMapping* Mapping() const { return m_mapping.HasCamera() ? &m_mapping : nullptr; }
    void OnLateUpdate() override { nudge::VirtualCamera::DriveMainCamera(m_engine); }

private:
    nudge::Engine& m_engine;
    nudge::CameraScreenMapping m_mapping;
};

} // namespace

void GameApp::WireWithoutScreen(nudge::Engine& engine) {
    nudge::InputSystem* input = engine.GetSystem<nudge::InputSystem>();
    ScreenlessRig* rig = engine.AddSystem(std::make_unique<ScreenlessRig>(engine));
    input->SetMainCamera([rig]() -> const nudge::ScreenMapping* { return rig->Mapping(); });
    nudge::UiSetup::Install(engine, nullptr, input);
}

bool GameApp::KeepGoing() {
    if (g_stopSignal != 0 || g_sceneLoadFailures > 0) return false;
    if (m_options.untilEvent.empty()) return true;
    long seen = m_events.FirstFrameOf(m_options.untilEvent);
    return seen < 0 || long(nudge::Time::FrameCount()) < seen + m_options.untilExtraFrames;
}

bool GameApp::AfterFrame(nudge::Engine& engine) {
    // The headless clock runs ahead of the wall clock: it waits for web answers so that each
    // lands in the next frame, whatever the machine's load (a window never waits).
    if (m_options.headless) nudge::WebRequest::WaitUntilIdle();
    // Changes that found the store locked by another program are written once it is free,
    // behind the frame and without waiting for it.
    nudge::Prefs::Current().WriteWaiting();
    m_outputs.Drain(engine.GetSystem<nudge::AudioSystem>(), m_events);
    nlohmann::json now = GameStateProbe::FlowState(engine);
    if (now != m_lastState) {
        m_events.WriteRecord("State", now);
        m_lastState = std::move(now);
    }
    return KeepGoing();
}

void GameApp::EndRun() {
    nlohmann::json args = {{"progress", GameStateProbe::Progress()}};
    if (g_stopSignal != 0) args["signal"] = g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM";
    m_events.WriteRecord("RunEnd", args);
    // The end of a run waits a moment for another program's lock, so a level completed while
    // the store was locked is kept.
    nudge::PrefStore& store = nudge::Prefs::Current();
    const int waiting = store.WaitingChanges();
    if (waiting > 0 && !store.ReadOnly() && !store.FlushWaiting(nudge::PrefStore::kCloseWaitMs)) {
        nudge::Log::Error("prefs: " + store.Path() + ": " + std::to_string(waiting) +
                          " change(s) of this run could not be written: another program held the file for " +
                          std::to_string(nudge::PrefStore::kCloseWaitMs) + " ms");
        m_prefsLost = true;
    }
}

int GameApp::Outcome(int screenshotsWritten, int screenshotsFailed) const {
    auto fail = [](int status, const std::string& message) {
        nudge::Log::Error(message);
        return status;
    };
    if (g_sceneLoadFailures > 0)
        return fail(exit_status::kBadInput, "the game's content did not load (the errors are above)");
    if (game::LevelController::LoadFailures() > 0)
        return fail(exit_status::kBadInput, "a level did not load (the errors are above)");
    if (g_stopSignal != 0) {
        nudge::Log::Info(std::string("stopped by ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM") + " at frame " +
                         std::to_string(nudge::Time::FrameCount()));
        return 128 + int(g_stopSignal);
    }
    if (m_prefsLost) return exit_status::kRunFailed;
    if (screenshotsFailed > 0) return fail(exit_status::kRunFailed, "a screenshot could not be written (see above)");
    if (screenshotsWritten < int(m_options.screenshots.size()))
        return fail(exit_status::kRunFailed, "the run ended at frame " + std::to_string(nudge::Time::FrameCount()) +
                                                 " before every screenshot was taken");
    if (!m_options.untilEvent.empty() && m_events.FirstFrameOf(m_options.untilEvent) < 0)
        return fail(exit_status::kRunFailed, "--until " + m_options.untilEvent + ": the event did not happen in " +
                                                 std::to_string(nudge::Time::FrameCount()) + " frames");
    return exit_status::kOk;
}

int GameApp::Run() {
    if (!OpenPrefs()) return exit_status::kBadInput;
    SetUpServices();
    if (!SetUpAds()) return exit_status::kBadInput;
    if (m_options.fades) monetization::RemoteConfig::enableFadeOnTransition = true;
    if (!m_options.untilEvent.empty()) m_events.Watch(m_options.untilEvent);
    if (!m_events.Open(m_options.eventsOut)) return exit_status::kRunFailed;
    AnalyticsRun analytics(m_options, m_events);
    if (!analytics.Ok()) return exit_status::kBadInput;
    // Log lines go to standard error and, with their times, into the event log.
    nudge::Log::Sink previousSink = nudge::Log::SetSink([this](nudge::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "[%s] %.*s\n", nudge::LogLevelName(level), int(text.size()), text.data());
        m_events.WriteLog(nudge::LogLevelName(level), text);
    });
    struct RestoreSink {
        nudge::Log::Sink sink;
        ~RestoreSink() {
            nudge::Log::SetSink(std::move(sink));
            monetization::AdsManager::SetRecorder(nullptr);
            monetization::AdEvents::SetObserver(nullptr);
        }
    } restoreSink{std::move(previousSink)};
    // Requests to the ad manager's entry points, as "Service" records.
    monetization::AdsManager::SetRecorder([this](std::string_view call) {
        m_events.WriteRecord("Service", {{"ads", std::string(call)}});
    });
    monetization::AdEvents::SetObserver([this](std::string_view event) {
        m_events.WriteRecord("Service", {{"ads", std::string(event)}});
    });
    RegisterContentTypes();

    nudge::Engine engine;
    m_events.SetStateProbe([&engine]() -> nlohmann::json {
        nlohmann::json s = GameStateProbe::FlowState(engine);
        s["camera"] = GameStateProbe::CameraState();
        float cover = GameStateProbe::CoverAlpha(engine);
        s["coverAlpha"] = cover < 0.0f ? -1.0 : double(int(cover * 100.0f + 0.5f)) / 100.0;
        return s;
    });
    AddSystems(engine, m_options.headless, m_options.debugKeys);
    if (!LoadScript(engine)) return exit_status::kBadInput;

    if (m_options.headless && m_options.noRender) {
        CatchStopSignals();
        nudge::Screen::SetExtent(
            nudge::Screen::FitReference(float(m_options.screenWidth), float(m_options.screenHeight)));
        nudge::Screen::SetSafeInsets(m_options.safeArea);
        WireWithoutScreen(engine);
        RegisterScenes(engine, m_options.showcase, m_options.skipLoading, m_options.adTestPanel);
        engine.LoadSceneNow(0);
        for (int i = 0; i < m_options.frames && !engine.QuitRequested() && KeepGoing(); ++i) {
            engine.Frame(m_options.dt);
            if (!AfterFrame(engine)) break;
        }
        EndRun();
        nudge::WebRequest::AbortAll();
        engine.Quit();
        m_events.Close();
        return Outcome(0, 0);
    }

    nudge::AppOptions app;
    app.headless = m_options.headless;
    app.windowWidth = m_options.screenWidth;
    app.windowHeight = m_options.screenHeight;
    app.safeArea = m_options.safeArea;
    app.frames = m_options.frames < 0 ? 0 : m_options.frames;
    app.dt = m_options.dt;
    app.forwardPointerToInput = true;
    for (const auto& [frame, file] : m_options.screenshots) app.screenshots.push_back({frame, file});
    // SDL turns SIGINT and SIGTERM into a quit event, which only a window reads.
    if (m_options.headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int written = 0, failed = 0;
    {
        nudge::App host(engine, app);
        if (!host.Ok()) return exit_status::kRunFailed;
        if (m_options.headless) CatchStopSignals();
        RegisterScenes(engine, m_options.showcase, m_options.skipLoading, m_options.adTestPanel);
        host.Connect();
        engine.LoadSceneNow(0);
        host.SetAfterFrame([this, &engine](int) { return AfterFrame(engine); });
        if (KeepGoing()) host.Run();
        EndRun();
        nudge::WebRequest::AbortAll();
        written = host.Render().ScreenshotsWritten();
        failed = host.Render().ScreenshotsFailed();
    }
    m_events.Close();
    return Outcome(written, failed);
}

} // namespace nudge_app
