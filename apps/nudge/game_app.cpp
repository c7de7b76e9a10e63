#include "apps/nudge/game_app.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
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

int GameApp::Run() {
    if (!OpenPrefs()) return 1;
    if (!m_options.untilEvent.empty()) m_events.Watch(m_options.untilEvent);
    if (!m_events.Open(m_options.eventsOut)) return 1;
    nudge::Engine engine;
    int frames = m_options.frames < 0 ? 600 : m_options.frames;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
        engine.Frame(m_options.dt);
        long seen = m_events.FirstFrameOf(m_options.untilEvent);
        if (seen >= 0 && long(nudge::Time::FrameCount()) >= seen + m_options.untilExtraFrames) break;
    }
    engine.Quit();
    return 0;
}

} // namespace nudge_app
