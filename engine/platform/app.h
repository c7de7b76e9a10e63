#pragma once
// The application host: opens a window (or an offscreen screen for headless runs), adds the render
// system to the engine, draws the interface after the world, and runs the frame loop: real time
// paced to Time::TargetFrameRate in a window, a fixed dt per frame headless. Knows nothing of the game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/screen.h"

namespace nudge {

class Engine;
class RenderDevice;
class RenderSystem;
class Window;
class CameraScreenMapping;
class SdlPointerBridge;

/// A PNG to write after a given frame of the run (frames count from 1).
struct ScreenshotRequest {
    int frame = 1;
    std::string file;
};

struct AppOptions {
    /// No window, no display: SDL's software renderer draws into an offscreen surface.
    bool headless = false;
    /// Frames to run; 0 or less runs until the engine is asked to quit (window close).
    int frames = 0;
    /// Seconds per frame in headless runs (usual 1/60).
    double dt = 1.0 / 60.0;
    /// Initial window size in points; headless, the shape of the offscreen screen. The logical
    /// screen is the 540 x 960 reference grown to this shape (Screen::FitReference).
    int windowWidth = 540;
    int windowHeight = 960;
    /// Safe-area insets of the screen in logical pixels (headless runs and windows alike; a phone
    /// with a notch reports its own).
    ScreenInsets safeArea;
    bool fullscreen = false;
    /// Use the software renderer in the window too (the picture then matches headless runs exactly).
    bool softwareRenderer = false;
    std::string title = "Nudge";
    /// Folder of the content files (empty: found next to the program or above the working folder).
    std::string contentRoot;
    std::vector<ScreenshotRequest> screenshots;
    /// Connect the interface toolkit when Run starts (UiSetup::Install: draws canvases after the
    /// world and feeds them the pointer). Harmless when the program installs it as well.
    bool installInterface = true;
    /// In a window, turn SDL mouse and touch events into the input system's pointer events
    /// (through the letterbox). Leave off when another module already does.
    bool forwardPointerToInput = false;
    /// Draw the physics world's debug view (colliders and joints) over the world while its
    /// SetDebugDrawEnabled switch is on.
    bool installPhysicsDebugView = true;
};

class App {
public:
    /// Sets up SDL, the screen and the render system of engine. The engine must outlive the App;
    /// the App's destructor quits the engine (destroys its objects) before closing the screen.
    App(Engine& engine, AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// False when the screen could not be set up (the reason was logged); Run then returns 1.
    bool Ok() const { return m_device != nullptr; }
    Engine& GetEngine() { return m_engine; }
    RenderDevice& Device() { return *m_device; }
    RenderSystem& Render() { return *m_render; }
    /// The window, or nullptr when headless.
    Window* GetWindow() { return m_window.get(); }
    const AppOptions& Options() const { return m_options; }

    /// Called after every frame with the number of frames run so far; return false to stop.
    void SetAfterFrame(std::function<bool(int frame)> fn) { m_afterFrame = std::move(fn); }

    /// Wires the systems the program added to the screen: the input system's camera conversions
    /// (through the main camera), the interface, the physics debug view and the pointer bridge. Run calls it first; call
    /// it yourself before driving Step by hand.
    void Connect();
    /// Runs the loop until the frame count is reached, the engine is asked to quit or the
    /// after-frame callback says stop. Returns 0, or 1 when the screen is not Ok. In a page it
    /// hands the loop to the browser (one frame per animation frame) and returns 0 at once.
    int Run();
    /// True in a page once Run has handed the loop to the browser.
    bool InBrowserLoop() const { return m_inBrowserLoop; }
    /// Seconds the browser's frames took so far (the page's bench), the frame itself without waiting.
    double BrowserFrameSeconds() const { return m_browserFrameSeconds; }
    /// Runs one frame of dt seconds (events, frame, present); the loop's building block.
    void Step(double dt);
    int FramesRun() const { return m_framesRun; }

private:
    Engine& m_engine;
    AppOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<RenderDevice> m_device;
    RenderSystem* m_render = nullptr;
    std::unique_ptr<CameraScreenMapping> m_cameraMapping;
    std::unique_ptr<SdlPointerBridge> m_pointerBridge;
    std::function<bool(int)> m_afterFrame;
    int m_framesRun = 0;
    bool m_inBrowserLoop = false;
    double m_browserFrameSeconds = 0;
    unsigned long long m_last = 0; // performance counter at the last browser frame
    static void BrowserFrame(void* self);
    int m_physicsOverlay = 0;
    bool m_sdlStarted = false;
};

} // namespace nudge
