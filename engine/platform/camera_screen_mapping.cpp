/*
 * Looks up the main camera again on every conversion instead of keeping a pointer, so a change of
 * camera takes effect at once; with no camera, a default-constructed OrthographicMapping does the
 * conversion.
 */
#include "engine/platform/camera_screen_mapping.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace nudge {

bool CameraScreenMapping::HasCamera() const { return Camera::FindMain(m_engine) != nullptr; }

Vec2 CameraScreenMapping::ScreenToWorld(Vec2 screen) const {
    Camera* c = Camera::FindMain(m_engine);
    return c ? c->ScreenToWorldPoint(screen) : OrthographicMapping().ScreenToWorld(screen);
}

Vec2 CameraScreenMapping::WorldToScreen(Vec2 world) const {
    Camera* c = Camera::FindMain(m_engine);
    return c ? c->WorldToScreenPoint(world) : OrthographicMapping().WorldToScreen(world);
}

} // namespace nudge
