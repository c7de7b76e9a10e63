/*
 * Lists the renderer's content fields, the inherited sprite ones first, and registers the
 * component.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/type_registry.h"

namespace nudge {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Inherit<SpriteBase>();
    t.Field("color", &SpriteRenderer::color);
}
NUDGE_REGISTER_COMPONENT(SpriteRenderer)

} // namespace nudge
