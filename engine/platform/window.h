#pragma once
// The desktop window: a resizable, high-DPI aware window whose renderer draws the logical screen
// (the 540 x 960 reference grown to the window's shape, see Screen) filling it. Pumps SDL events: close requests quit, F11 toggles
// fullscreen, focus and minimising raise the application background/foreground notifications.

#include <memory>
#include <string>

#include "engine/platform/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace nudge {

class Engine;

class Window {
public:
    struct Options {
        std::string title = "Nudge";
        /// Initial window size in points (the logical screen takes its shape).
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        /// SDL's software renderer instead of the default accelerated one (same picture as headless).
        bool softwareRenderer = false;
        /// Wait for the display's refresh when presenting (off: the loop paces itself).
        bool vsync = false;
    };

    /// Opens the window (initialising SDL video); nullptr and an error log on failure.
    static std::unique_ptr<Window> Create(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Sdl() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    /// Name of the SDL render driver ("opengl", "software", ...).
    std::string RendererName() const;

    /// Mapping of pointer positions (window points) to logical pixels.
    const Letterbox& PointerLetterbox() const { return m_pointerBox; }
    /// Mapping of output pixels (high-DPI) to logical pixels.
    const Letterbox& PixelLetterbox() const { return m_pixelBox; }

    /// Clears the whole window (bars included) to black and points the renderer at the logical
    /// screen: viewport on the picture, scale from logical to output pixels.
    void BeginFrame();
    void Present();

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    /// Reads every waiting SDL event: handles the window's own ones, then hands each to the
    /// SdlEventHub. A close request calls engine.RequestQuit().
    void PumpEvents(Engine& engine);
    /// Handles one event as PumpEvents does (tests feed synthetic events here).
    void HandleEvent(const SDL_Event& event, Engine& engine);
    /// Recomputes the logical screen (Screen::SetExtent) and the mappings from the current window
    /// and output sizes.
    void UpdateLayout();

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    Options m_options;
    Letterbox m_pointerBox;
    Letterbox m_pixelBox;
};

} // namespace nudge
