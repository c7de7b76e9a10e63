/*
 * Draws physics shapes in world units as a faint fill under a full-strength outline. The overlay
 * added by Install looks up the physics world and camera on each run, puts the device in that
 * camera's view, and has the world call back into a temporary sink.
 */
#include "engine/platform/physics_debug_draw.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

namespace nudge {

// Depends on the device's current view, so it is meant to be called after SetWorldSpace. At 50
// pixels per unit the width is 0.04 units.
float PhysicsDebugDraw::LineWidth() const {
    // Two screen pixels whatever the zoom.
    return 2.0f / m_device.PixelsPerUnit();
}

void PhysicsDebugDraw::DrawPolygon(const Vec2* points, int count, Color color) {
    if (count < 2) return;
    std::vector<Vec2> pts(points, points + count);
    m_device.FillPolygon(pts, color.WithAlpha(color.a * 0.25f));
    m_device.DrawPolyline(pts, LineWidth(), color, true);
}

void PhysicsDebugDraw::DrawCircle(Vec2 centre, float radius, Color color) {
    std::vector<Vec2> pts;
    // The points lie 11.25 degrees apart, and the first is not repeated because the outline is
    // drawn closed.
    int n = 32;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    m_device.FillPolygon(pts, color.WithAlpha(color.a * 0.25f));
    m_device.DrawPolyline(pts, LineWidth(), color, true);
}

void PhysicsDebugDraw::DrawSegment(Vec2 a, Vec2 b, Color color) { m_device.DrawPolyline({a, b}, LineWidth(), color); }

int PhysicsDebugDraw::Install(Engine& engine, RenderSystem& render) {
    // The overlay keeps this pointer, so the engine must stay alive for as long as the overlay can
    // run.
    Engine* e = &engine;
    return render.AddOverlay(kOverlayOrder, [e](RenderDevice& device) {
        PhysicsWorld* world = e->GetSystem<PhysicsWorld>();
        Camera* cam = Camera::FindMain(*e);
        if (!world || !cam || !world->DebugDrawEnabled()) return;
        device.SetWorldSpace(cam->View());
        PhysicsDebugDraw sink(device);
        world->DrawDebug(sink);
        // Overlays that run after this one would otherwise inherit the camera's view.
        device.SetScreenSpace();
    });
}

} // namespace nudge
