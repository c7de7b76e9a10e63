#include "engine/render/virtual_camera.h"

#include "engine/content/type_registry.h"

namespace nudge {

namespace {
uint64_t g_activationCounter = 0;
} // namespace

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("orthographicSize", &VirtualCamera::orthographicSize);
}
NUDGE_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::OnEnable() { m_activationOrder = ++g_activationCounter; }

} // namespace nudge
