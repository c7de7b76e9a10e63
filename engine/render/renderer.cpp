#include "engine/render/renderer.h"

namespace nudge {

namespace {
uint64_t g_nextCreationOrder = 1;
} // namespace

Renderer::Renderer() : m_creationOrder(g_nextCreationOrder++) {}

} // namespace nudge
