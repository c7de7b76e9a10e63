/*
 * Picks one live virtual camera from the engine's index and copies its x, y and orthographic size
 * onto the main camera. OnEnable stamps each camera from a shared counter, and the stamp settles
 * ties in priority.
 */
#include "engine/render/virtual_camera.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace nudge {

namespace {
// Incremented before use, so the first stamp is 1 and 0 means never enabled.
uint64_t g_activationCounter = 0;
} // namespace

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("orthographicSize", &VirtualCamera::orthographicSize);
}
NUDGE_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::OnEnable() { m_activationOrder = ++g_activationCounter; }

VirtualCamera* VirtualCamera::Active(const Engine& engine) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : engine.Index().Active<VirtualCamera>()) {
        if (!v->IsLive()) continue;
        // With priorities 10, 10, 5 and stamps 1, 2, 3, the second camera wins: stamps count only
        // between equal priorities.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    return best;
}

void VirtualCamera::DriveMainCamera(const Engine& engine) { DriveMainCamera(engine, Camera::FindMain(engine)); }

void VirtualCamera::DriveMainCamera(const Engine& engine, Camera* cam) {
    if (!cam) return;
    VirtualCamera* best = Active(engine);
    if (!cam || !best) return;
    SceneObject& co = cam->GetObject();
    Vec3 p = best->GetObject().Position();
    co.SetPosition({p.x, p.y, co.Position().z});
    cam->orthographicSize = best->orthographicSize;
}

} // namespace nudge
