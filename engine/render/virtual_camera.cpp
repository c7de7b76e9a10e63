#include "engine/render/virtual_camera.h"

namespace nudge {

namespace {
uint64_t g_activationCounter = 0;
} // namespace

void VirtualCamera::OnEnable() { m_activationOrder = ++g_activationCounter; }

} // namespace nudge
