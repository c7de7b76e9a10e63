/*
 * Owns the SDL window and renderer, keeps the logical screen matched to the window's shape and
 * turns SDL events into engine actions. Creation ends with a layout pass, and that pass runs again
 * on size changes and fullscreen switches. It stores two mappings, one for pointer positions in
 * window points and one for output pixels; the frame setup uses the second. A frame is BeginFrame,
 * then drawing, then Present.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/sdl_event_hub.h"

namespace nudge {

// The Window object exists before its SDL handles, so a later failure can simply return: the
// destructor releases whatever was opened. A failed video start returns earlier, when there is
// nothing to shut down.
std::unique_ptr<Window> Window::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("video could not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->m_options = options;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
    if (!w->m_window) {
        Log::Error(std::string("window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    // A quarter of the reference in each direction, 135 x 240 for 540 x 960.
    SDL_SetWindowMinimumSize(w->m_window, Screen::kReferenceWidth / 4, Screen::kReferenceHeight / 4);
    Uint32 rflags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    w->m_renderer = SDL_CreateRenderer(w->m_window, -1, rflags);
    // Only a failed accelerated request gets a second try; a failed software request goes straight
    // to the error below.
    if (!w->m_renderer && !options.softwareRenderer) {
        Log::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->m_renderer) {
        Log::Error(std::string("renderer could not be created: ") + SDL_GetError());
        return nullptr;
    }
    // Queries both the window and the renderer, so it has to wait until both exist.
    w->UpdateLayout();
    Log::Info("window renderer: " + w->RendererName());
    return w;
}

Window::~Window() {
    // The renderer belongs to the window and goes first. The last call balances the
    // SDL_InitSubSystem in Create, as SDL counts those references.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::RendererName() const {
    SDL_RendererInfo info;
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) return info.name;
    return "";
}

// On a 2x display a 540 x 960 window has 1080 x 1920 output pixels: the logical screen follows the
// window size, the pointer scale is 1 and the pixel scale is 2.
void Window::UpdateLayout() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (SDL_GetRendererOutputSize(m_renderer, &pw, &ph) != 0) {
        // Without an output size, one point is taken as one pixel.
        pw = ww;
        ph = wh;
    }
    // The logical screen takes the window's shape: the picture fills it, no bars.
    ScreenExtent screen = Screen::FitReference(float(ww), float(wh));
    Screen::SetExtent(screen);
    float lw = float(screen.width), lh = float(screen.height);
    m_pointerBox = Letterbox(float(ww), float(wh), lw, lh);
    m_pixelBox = Letterbox(float(pw), float(ph), lw, lh);
    Letterbox::SetActive(m_pointerBox);
}

void Window::BeginFrame() {
    // Last frame's scale is still set, and SDL applies the current scale to viewport rectangles;
    // at scale 2 the viewport below would come out twice too large.
    SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const Letterbox& b = m_pixelBox;
    // The viewport is set at scale 1, so it is in output pixels; the scale then maps logical
    // pixels onto it.
    SDL_Rect vp{int(std::lround(b.OffsetX())), int(std::lround(b.OffsetY())), int(std::lround(b.ViewWidth())),
                int(std::lround(b.ViewHeight()))};
    SDL_RenderSetViewport(m_renderer, &vp);
    SDL_RenderSetScale(m_renderer, b.Scale(), b.Scale());
}

void Window::Present() { SDL_RenderPresent(m_renderer); }

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Refreshes the mappings at once instead of waiting for the size event.
    UpdateLayout();
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::HandleEvent(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT: engine.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: AppFocus::Notify(false); break;
        case SDL_APP_DIDENTERFOREGROUND: AppFocus::Notify(true); break;
        case SDL_KEYDOWN:
            // Ignoring key repeats makes a held F11 toggle once.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
                // One resize can raise several of these; the layout is recomputed from current
                // sizes, so repeats do no harm.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateLayout(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: AppFocus::Notify(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: AppFocus::Notify(true); break;
                default: break;
            }
            break;
        default: break;
    }
    // Reached for every event, including those handled above, so listeners see a resize with the
    // new mappings already in place.
    SdlEventHub::Dispatch(e);
}

// Drains the queue completely: a quit request does not stop the loop, and later events are still
// delivered.
void Window::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
}

} // namespace nudge
