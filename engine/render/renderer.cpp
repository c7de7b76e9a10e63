#include "engine/render/renderer.h"

#include "engine/content/type_registry.h"

namespace nudge {

namespace {
uint64_t g_nextCreationOrder = 1;
} // namespace

Renderer::Renderer() : m_creationOrder(g_nextCreationOrder++) {}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayer", &Renderer::sortingLayer);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("maskInteraction", &Renderer::maskInteraction);
}

} // namespace nudge
