// The game in a page: the same set-up as a window run, but the browser calls each frame after
// RunInBrowser returns, so everything the frames use lives on the heap for the page's lifetime.

#include <emscripten/emscripten.h>

#include <cstdio>

#include "apps/nudge/analytics_run.h"
#include "apps/nudge/game_app.h"
#include "apps/nudge/game_state_probe.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/device/haptics.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/platform/letterbox.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/storage_sync.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/config/remote_config.h"

namespace nudge_app {

namespace {

// navigator.vibrate where the browser has it (Android's; iOS Safari has none).
// (Written without JavaScript's === and !==, which the C++ formatter would split.)
EM_JS(int, BrowserCanVibrate, (), { return typeof navigator == 'object' && 'vibrate' in navigator ? 1 : 0; });
EM_JS(int, BrowserVibrate, (int ms), { return navigator.vibrate(ms) ? 1 : 0; });

struct BrowserSession {
    std::unique_ptr<AnalyticsRun> analytics;
    std::unique_ptr<nudge::Engine> engine;
    std::unique_ptr<nudge::App> host;
};
BrowserSession* g_session = nullptr;

nlohmann::json PagePoint(nudge::Vec2 logical) {
    nudge::Vec2 w = nudge::Letterbox::Active().LogicalToWindow(logical);
    return {{"x", w.x}, {"y", w.y}};
}

nlohmann::json Query(const nlohmann::json& q) {
    if (!g_session || !g_session->engine) return {{"error", "the game has not started"}};
    nudge::Engine& engine = *g_session->engine;
    nudge::InputSystem* input = engine.GetSystem<nudge::InputSystem>();
    nlohmann::json out = nlohmann::json::object();
    if (q.contains("object") && q["object"].is_string()) {
        nudge::SceneObject* o = engine.Find(q["object"].get<std::string>());
        out["point"] = o && input ? PagePoint(input->ScreenPointOf(*o)) : nlohmann::json();
    }
    if (q.contains("world") && q["world"].is_array() && q["world"].size() == 2 && input) {
        nudge::Vec2 world{q["world"][0].get<float>(), q["world"][1].get<float>()};
        out["point"] = PagePoint(input->WorldToScreen(world));
    }
    out["state"] = GameStateProbe::FlowState(engine);
    out["progress"] = GameStateProbe::Progress();
    out["frame"] = g_session->host ? g_session->host->FramesRun() : 0;
    out["frameSeconds"] = g_session->host ? g_session->host->BrowserFrameSeconds() : 0.0;
    out["stored"] = !nudge::Prefs::Current().InMemory();
    out["syncs"] = nudge::StorageSync::Completed();
    nlohmann::json prefs = nlohmann::json::object();
    if (q.contains("prefs") && q["prefs"].is_array())
        for (const auto& k : q["prefs"])
            if (k.is_string()) prefs[k.get<std::string>()] = nudge::Prefs::GetInt(k.get<std::string>(), -1);
    out["prefs"] = prefs;
    return out;
}

} // namespace

// What the page's tools and tests ask the running game (JSON in, JSON out): where a named object
// or a world point is on the page (CSS pixels), which screens show, the stored progress and
// switches. It reads only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nudge_page_query(const char* request) {
    static std::string answer;
    nlohmann::json q = nlohmann::json::parse(request ? request : "{}", nullptr, false);
    answer = (q.is_object() ? Query(q) : nlohmann::json{{"error", "the request is not a JSON object"}}).dump();
    return answer.c_str();
}

int GameApp::RunInBrowser() {
    if (!OpenPrefs()) return 1;
    SetUpServices();
    if (m_options.fades) monetization::RemoteConfig::enableFadeOnTransition = true;
    if (!m_options.untilEvent.empty()) m_events.Watch(m_options.untilEvent);
    if (!m_events.Open(m_options.eventsOut)) return 1;
    auto* session = g_session = new BrowserSession(); // the page's lifetime: never freed
    session->analytics = std::make_unique<AnalyticsRun>(m_options, m_events);
    if (!session->analytics->Ok()) return 2;
    nudge::Log::SetSink([this](nudge::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "[%s] %.*s\n", nudge::LogLevelName(level), int(text.size()), text.data());
        m_events.WriteLog(nudge::LogLevelName(level), text);
    });
    monetization::AdsManager::SetRecorder([this](std::string_view call) {
        m_events.WriteRecord("Service", {{"ads", std::string(call)}});
    });
    if (BrowserCanVibrate())
        nudge::Haptics::SetBackend([](const nudge::HapticPulse& p) { return BrowserVibrate(int(p.durationMs)) != 0; });
    RegisterContentTypes();

    session->engine = std::make_unique<nudge::Engine>();
    nudge::Engine& engine = *session->engine;
    m_events.SetStateProbe([&engine]() -> nlohmann::json {
        nlohmann::json s = GameStateProbe::FlowState(engine);
        s["camera"] = GameStateProbe::CameraState();
        return s;
    });
    AddSystems(engine, false);
    if (!LoadScript(engine)) return 2;

    nudge::AppOptions app;
    app.frames = m_options.frames < 0 ? 0 : m_options.frames;
    app.forwardPointerToInput = true;
    for (const auto& [frame, file] : m_options.screenshots) app.screenshots.push_back({frame, file});
    session->host = std::make_unique<nudge::App>(engine, app);
    nudge::App& host = *session->host;
    if (!host.Ok()) return 1;
    RegisterScenes(engine, m_options.showcase, m_options.skipLoading, m_options.adTestPanel);
    host.Connect();
    engine.LoadSceneNow(0);
    host.SetAfterFrame([this, &engine](int) {
        bool more = AfterFrame(engine);
        if (!more) m_events.WriteRecord("RunEnd", {{"progress", GameStateProbe::Progress()}});
        return more;
    });
    return host.Run();
}

} // namespace nudge_app
