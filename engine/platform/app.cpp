/*
 * Starts SDL, sets up either a window or an offscreen render target, and drives the engine frame
 * by frame. The constructor builds the device and render system, Run wires input and overlays
 * through Connect, and each loop turn calls Step. Windowed runs pass measured time, headless runs
 * a fixed step. The engine is borrowed by reference and must outlive the App, whose destructor
 * still calls Quit on it.
 */
#include "engine/platform/app.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/content/content_assets.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/camera_screen_mapping.h"
#include "engine/platform/sdl_pointer_bridge.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/physics_debug_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/ui_setup.h"

namespace nudge {

namespace {
// Longest real frame the loop passes on (a stall must not turn into a huge step).
constexpr double kMaxRealDt = 0.1;
} // namespace

App::App(Engine& engine, AppOptions options) : m_engine(engine), m_options(std::move(options)) {
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return;
    }
    // Set only once SDL_Init has succeeded; the destructor calls SDL_Quit only when it is set.
    m_sdlStarted = true;
    if (!m_options.contentRoot.empty()) ContentAssets::SetRoot(m_options.contentRoot);
    Screen::SetSafeInsets(m_options.safeArea);
    if (m_options.headless) {
        ScreenExtent screen = Screen::FitReference(float(m_options.windowWidth), float(m_options.windowHeight));
        Screen::SetExtent(screen);
        Letterbox::SetActive(
            Letterbox(float(screen.width), float(screen.height), float(screen.width), float(screen.height)));
        m_device = RenderDevice::CreateOffscreen(screen.width, screen.height);
    } else {
        Window::Options wo;
        wo.title = m_options.title;
        wo.width = m_options.windowWidth;
        wo.height = m_options.windowHeight;
        wo.fullscreen = m_options.fullscreen;
        wo.softwareRenderer = m_options.softwareRenderer;
        m_window = Window::Create(wo);
        if (m_window)
            m_device = std::make_unique<RenderDevice>(m_window->Renderer(), Screen::Width(), Screen::Height());
    }
    if (!m_device) return;
    m_render = m_engine.AddSystem(std::make_unique<RenderSystem>(m_engine, *m_device));
    if (m_window) {
        Window* w = m_window.get();
        // The hook holds a raw window pointer, so the render system must be detached before the
        // window is destroyed.
        m_render->SetPresentHook([w] { w->Present(); });
    }
}

// The order matters: the bridge was built on the engine's input system, the render system refers
// to the device, and a windowed device uses the window's renderer. Each user is released before
// what it uses, with SDL last.
App::~App() {
    m_pointerBridge.reset();
    // Objects (and the textures they hold) go while the screen still exists.
    m_engine.Quit();
    if (m_render) m_render->Detach();
    m_device.reset();
    m_window.reset();
    if (m_sdlStarted) SDL_Quit();
}

void App::Connect() {
    InputSystem* input = m_engine.GetSystem<InputSystem>();
    if (input) {
        if (!m_cameraMapping) m_cameraMapping = std::make_unique<CameraScreenMapping>(m_engine);
        CameraScreenMapping* mapping = m_cameraMapping.get();
        // Asks for the camera at call time, so input gets null while there is none and picks up a
        // later one without rewiring. The lambda keeps a raw pointer to a mapping this App owns.
        input->SetMainCamera([mapping]() -> const ScreenMapping* { return mapping->HasCamera() ? mapping : nullptr; });
        if (m_options.forwardPointerToInput && m_window && !m_pointerBridge)
            m_pointerBridge = std::make_unique<SdlPointerBridge>(*input);
    }
    if (m_options.installPhysicsDebugView && m_physicsOverlay == 0 && m_engine.GetSystem<PhysicsWorld>())
        m_physicsOverlay = PhysicsDebugDraw::Install(m_engine, *m_render);
    // Installing again re-wires input but never adds a second overlay.
    if (m_options.installInterface) UiSetup::Install(m_engine, m_render, input);
}

void App::Step(double dt) {
    // Counted before use, so frames are numbered from 1. A screenshot asked for at frame 0 or
    // below is taken at frame 1, and the request goes in before the engine runs that frame.
    ++m_framesRun;
    for (const ScreenshotRequest& s : m_options.screenshots)
        if (std::max(1, s.frame) == m_framesRun) m_render->RequestScreenshot(s.file);
    if (m_window) {
        m_window->PumpEvents(m_engine);
        m_device->SetLogicalSize(Screen::Width(), Screen::Height());
        m_window->BeginFrame();
        m_device->SetPixelScale(m_window->PixelLetterbox().Scale());
    }
    m_engine.Frame(dt);
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* self) {
    App& app = *static_cast<App*>(self);
    Uint64 now = SDL_GetPerformanceCounter();
    // A tab left in the background for 5 seconds advances the engine by 0.1 seconds.
    double dt = std::min(double(now - app.m_last) / double(SDL_GetPerformanceFrequency()), kMaxRealDt);
    app.m_last = now;
    int limit = app.m_options.frames;
    app.Step(app.m_window ? dt : app.m_options.dt);
    // Adds up only the time spent inside the frame, not the wait between display refreshes.
    app.m_browserFrameSeconds += double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
    bool more = !app.m_engine.QuitRequested() && (limit <= 0 || app.m_framesRun < limit);
    // The callback runs even if the quit or frame limit test has already ended the loop, so it
    // sees the last frame too.
    if (app.m_afterFrame && !app.m_afterFrame(app.m_framesRun)) more = false;
    if (!more) emscripten_cancel_main_loop();
}
#endif

int App::Run() {
    if (!Ok()) return 1;
    Connect();
#ifdef __EMSCRIPTEN__
    // In a page the browser owns the loop: it calls one frame per display refresh after this
    // returns, so the engine and this App must outlive the call.
    m_last = SDL_GetPerformanceCounter();
    m_inBrowserLoop = true;
    emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, false);
    return 0;
#endif
    int limit = m_options.frames;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // A limit of 0 or less means no limit. A windowless run skips the pacing below and steps by
    // the fixed dt as fast as it can.
    while (!m_engine.QuitRequested() && (limit <= 0 || m_framesRun < limit)) {
        double dt = m_options.dt;
        if (m_window) {
            // Pace to the target frame rate, then pass the real time since the last frame.
            int fps = Time::TargetFrameRate();
            if (fps > 0) {
                double target = 1.0 / fps;
                for (;;) {
                    double elapsed = double(SDL_GetPerformanceCounter() - last) / double(freq);
                    double left = target - elapsed;
                    if (left <= 0.0) break;
                    // Sleeps can overrun, so this one aims 1 ms short and the last 2 ms are spent
                    // spinning. At 60 fps with 4 ms elapsed, 12.67 ms remain and the delay is 11
                    // ms.
                    if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // Measured after the wait, so dt covers the whole frame including the sleep.
            dt = std::min(double(now - last) / double(freq), kMaxRealDt);
            last = now;
        }
        Step(dt);
        if (m_afterFrame && !m_afterFrame(m_framesRun)) break;
    }
    return 0;
}

} // namespace nudge
