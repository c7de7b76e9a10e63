#pragma once
// The engine system that draws each frame: the highest-priority active virtual camera drives the
// main camera, world renderers draw in (sortingLayer, sortingOrder, creation) order, then the
// registered overlay drawers (the UI) draw in screen space.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/render_device.h"

namespace nudge {

class Engine;
class Camera;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    /// The device must outlive the system's engine.
    RenderSystem(Engine& engine, RenderDevice& device);
    ~RenderSystem() override;

    RenderDevice& Device() { return *m_device; }
    /// Forgets the device (its owner is closing it); later frames draw nothing.
    void Detach() { m_device = nullptr; }
    bool HasDevice() const { return m_device != nullptr; }
    Engine& GetEngine() { return *m_engine; }

    /// Draws in screen space after the world; lower order draws first. Returns an id for RemoveOverlay.
    /// prepare, when given, runs at the start of every frame before anything is drawn (an overlay
    /// that will paint part of the screen opaque says so there: RenderDevice::BeginCover).
    using OverlayDrawer = std::function<void(RenderDevice&)>;
    int AddOverlay(int order, OverlayDrawer drawer, OverlayDrawer prepare = {});
    void RemoveOverlay(int id);

    /// Called after each frame is drawn (the window presents here).
    void SetPresentHook(std::function<void()> present) { m_present = std::move(present); }

    /// Writes the next drawn frame to a PNG file (logs an error when it can't).
    void RequestScreenshot(std::string file);
    /// Screenshots written so far, and those that could not be written.
    int ScreenshotsWritten() const { return m_screenshotsWritten; }
    int ScreenshotsFailed() const { return m_screenshotsFailed; }

    /// The camera the world is drawn through: the first active camera tagged "MainCamera", else the
    /// first active camera; nullptr when there is none (the frame is then cleared to the fallback).
    Camera* MainCamera() const;
    /// Background used when the scene has no camera.
    Color fallbackBackground = Color::FromRgba8(40, 44, 52);

    /// Draws the current state now (no frame step): cameras, world, overlays. Used by OnRender,
    /// benchmarks and tools.
    void RenderNow();

    /// Applies the highest-priority active virtual camera to the main camera (done every late update).
    void UpdateCameras();

    /// Renderers drawn in the last frame.
    int LastRendererCount() const { return m_lastRendererCount; }

    void OnLateUpdate() override;
    void OnRender() override;

private:
    struct Overlay {
        int id;
        int order;
        OverlayDrawer drawer;
        OverlayDrawer prepare;
    };
    void DrawWorld(Camera& camera);
    void Render(Camera* camera);

    Engine* m_engine;
    RenderDevice* m_device;
    std::vector<Overlay> m_overlays;
    int m_nextOverlayId = 1;
    std::function<void()> m_present;
    std::vector<std::string> m_screenshots;
    int m_screenshotsWritten = 0;
    int m_screenshotsFailed = 0;
    int m_lastRendererCount = 0;
    MaskCompositor m_masks;
    std::vector<Renderer*> m_found;
    std::vector<Renderer*> m_drawList;
    std::vector<Renderer*> m_maskList;
    /// Main camera found by this frame's late update, reused by the render that follows it.
    Handle<Camera> m_frameCamera;
    bool m_frameCameraFresh = false;
};

} // namespace nudge
