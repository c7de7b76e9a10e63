#include "apps/nudge/game_app.h"

#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/platform/showcase_scene.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"
#include "tools/global_prefs/global_prefs.h"

namespace nudge_app {

GameApp::GameApp(RunOptions options) : m_options(std::move(options)) {}

bool GameApp::OpenPrefs() {
    // --fresh without a file plays on an empty in-memory store, so the player's real progress
    // is never wiped by a test run.
    if (m_options.fresh && m_options.prefsPath.empty()) {
        nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    } else {
        nudge::Prefs::OpenFile(m_options.prefsPath.empty() ? nudge::PrefStore::DefaultPath() : m_options.prefsPath);
        if (m_options.fresh) nudge::Prefs::DeleteAll();
    }
    if (m_options.level >= 0) {
        vandrel::tools::GlobalPrefs::SetCompletedLevels(m_options.level);
        vandrel::tools::GlobalPrefs::SetCurrentLevel(m_options.level);
    }
    return true;
}

void GameApp::AddSystems(nudge::Engine& engine) {
    nudge::RegisterAudioTypes();
    nudge::RegisterTweenTypes();
    nudge::RegisterUiTypes();
    auto* input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
    input->Shortcuts().enabled = nudge::Device::IsDebugBuild() || !m_options.headless;
    input->Shortcuts().onSlowMotionChanged = [](bool on) {
        nudge::Time::SetTimeScale(on ? nudge::DebugShortcuts::kSlowMotionScale : 1.0f);
    };
    nudge::AudioSettings audio;
    // Headless runs never look for a sound card: the dummy driver plays in real time and the
    // audio record still shows every sound.
    if (m_options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine.AddSystem(std::make_unique<nudge::AudioSystem>(audio));
    engine.AddSystem(std::make_unique<nudge::TweenSystem>());
}

bool GameApp::LoadScript(nudge::Engine& engine) {
    if (m_options.inputScript.empty()) return true;
    std::string error;
    auto script = nudge::ScriptedInput::LoadFile(m_options.inputScript, error);
    if (!script) {
        nudge::Log::Error(error);
        return false;
    }
    engine.GetSystem<nudge::InputSystem>()->SetScript(std::move(script));
    return true;
}

void GameApp::RegisterScenes(nudge::Engine& engine) {
    if (m_options.showcase) {
        engine.RegisterScene(0, "showcase", [](nudge::Engine& e) { nudge::BuildShowcaseScene(e); });
        return;
    }
    engine.RegisterScene(0, "showcase", [](nudge::Engine& e) { nudge::BuildShowcaseScene(e); });
}

bool GameApp::KeepGoing() {
    if (m_options.untilEvent.empty()) return true;
    long seen = m_events.FirstFrameOf(m_options.untilEvent);
    return seen < 0 || long(nudge::Time::FrameCount()) < seen + m_options.untilExtraFrames;
}

int GameApp::Run() {
    if (!OpenPrefs()) return 1;
    if (!m_options.untilEvent.empty()) m_events.Watch(m_options.untilEvent);
    if (!m_events.Open(m_options.eventsOut)) return 1;

    nudge::Engine engine;
    AddSystems(engine);
    if (!LoadScript(engine)) return 2;

    if (m_options.headless && m_options.noRender) {
        RegisterScenes(engine);
        engine.LoadSceneNow(0);
        for (int i = 0; i < m_options.frames && !engine.QuitRequested() && KeepGoing(); ++i) engine.Frame(m_options.dt);
        engine.Quit();
        return 0;
    }

    nudge::AppOptions app;
    app.headless = m_options.headless;
    app.frames = m_options.frames < 0 ? 0 : m_options.frames;
    app.dt = m_options.dt;
    for (const auto& [frame, file] : m_options.screenshots) app.screenshots.push_back({frame, file});
    nudge::App host(engine, app);
    if (!host.Ok()) return 1;
    RegisterScenes(engine);
    engine.LoadSceneNow(0);
    host.SetAfterFrame([this](int) { return KeepGoing(); });
    return host.Run();
}

} // namespace nudge_app
