#include "apps/nudge/game_app.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace nudge_app {

GameApp::GameApp(RunOptions options) : m_options(std::move(options)) {}

bool GameApp::OpenPrefs() { return true; }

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
