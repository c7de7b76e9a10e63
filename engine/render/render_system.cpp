#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/virtual_camera.h"

namespace nudge {

namespace {
// Time per frame given to loading pictures ahead (one picture at least), in frames drawn in less
// than the second figure.
constexpr double kPrefetchBudgetMs = 1.0;
constexpr double kPrefetchAfterDrawUnderMs = 2.5;
} // namespace

RenderSystem::RenderSystem(Engine& engine, RenderDevice& device) : m_engine(&engine), m_device(&device) {}

RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(int order, OverlayDrawer drawer, OverlayDrawer prepare) {
    int id = m_nextOverlayId++;
    m_overlays.push_back(Overlay{id, order, std::move(drawer), std::move(prepare)});
    std::stable_sort(m_overlays.begin(), m_overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    m_overlays.erase(
        std::remove_if(m_overlays.begin(), m_overlays.end(), [id](const Overlay& o) { return o.id == id; }),
        m_overlays.end());
}

void RenderSystem::RequestScreenshot(std::string file) { m_screenshots.push_back(std::move(file)); }

Camera* RenderSystem::MainCamera() const { return Camera::FindMain(*m_engine); }

void RenderSystem::UpdateCameras() {
    Camera* cam = MainCamera();
    m_frameCamera = cam;
    if (!cam || !m_device) return;
    cam->pixelWidth = m_device->Width();
    cam->pixelHeight = m_device->Height();
    VirtualCamera::DriveMainCamera(*m_engine, cam);
}

void RenderSystem::OnLateUpdate() {
    UpdateCameras();
    m_frameCameraFresh = true;
}

void RenderSystem::OnRender() {
    // The camera found in this frame's late update is reused unless it went away since.
    Camera* cam = nullptr;
    if (m_frameCameraFresh) {
        cam = m_frameCamera.Get();
        if (cam && !cam->IsActiveAndEnabled()) cam = nullptr;
        if (!cam) cam = MainCamera();
    } else {
        cam = MainCamera();
    }
    m_frameCameraFresh = false;
    m_frameCamera = nullptr;
    const auto start = std::chrono::steady_clock::now();
    Render(cam);
    // Pictures asked for ahead (the next level's, a screen not shown yet) are made a few per
    // frame after drawing, so their first draw does not decode them; a frame that was slow to
    // draw (it showed something new) makes none.
    if (!m_device || m_device->Textures().PrefetchQueued() == 0) return;
    const double drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (drawMs < kPrefetchAfterDrawUnderMs) m_device->Textures().PrefetchSome(kPrefetchBudgetMs);
}

void RenderSystem::DrawWorld(Camera& camera) {
    RenderDevice& d = *m_device;
    d.SetWorldSpace(camera.View());
    m_drawList.clear();
    m_maskList.clear();
    m_engine->Index().Active(m_found);
    for (Renderer* r : m_found) {
        if (!r->Enabled()) continue;
        (r->IsMask() ? m_maskList : m_drawList).push_back(r);
    }
    std::sort(m_drawList.begin(), m_drawList.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
    for (Renderer* r : m_drawList) {
        switch (r->maskInteraction) {
            case MaskInteraction::None: r->Draw(d); break;
            case MaskInteraction::VisibleInsideMask:
                if (!m_maskList.empty()) m_masks.Draw(d, *r, m_maskList);
                break;
            case MaskInteraction::VisibleOutsideMask:
                if (m_maskList.empty())
                    r->Draw(d);
                else
                    m_masks.Draw(d, *r, m_maskList);
                break;
        }
    }
    m_lastRendererCount = int(m_drawList.size());
}

void RenderSystem::RenderNow() {
    if (!m_device) return;
    Render(MainCamera());
}

void RenderSystem::Render(Camera* cam) {
    if (!m_device) return;
    RenderDevice& d = *m_device;
    d.SetScreenSpace();
    // Copy: a drawer may add or remove overlays while drawing.
    std::vector<Overlay> overlays = m_overlays;
    for (const Overlay& o : overlays) {
        if (!o.prepare) continue;
        o.prepare(d);
        d.SetScreenSpace();
        if (d.ClipDepth() > 0) d.ResetClips();
    }
    d.Clear(cam ? cam->backgroundColor : fallbackBackground);
    if (cam)
        DrawWorld(*cam);
    else
        m_lastRendererCount = 0;
    d.SetScreenSpace();
    for (const Overlay& o : overlays) {
        o.drawer(d);
        d.SetScreenSpace();
        if (d.ClipDepth() > 0) d.ResetClips();
    }
    // A cover no overlay ended (its element was not drawn after all) must not outlast the frame.
    d.EndCover();
    for (const std::string& f : m_screenshots) {
        if (d.SavePng(f)) {
            Log::Info("screenshot written: " + f);
            ++m_screenshotsWritten;
        } else {
            ++m_screenshotsFailed;
        }
    }
    m_screenshots.clear();
    if (m_present) m_present();
}

} // namespace nudge
