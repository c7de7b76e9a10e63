/*
 * Registers SpriteMask as a component whose description adds nothing beyond inheriting SpriteBase.
 */
#include "engine/render/sprite_mask.h"

#include "engine/content/type_registry.h"

namespace nudge {

void SpriteMask::Describe(TypeBuilder<SpriteMask>& t) { t.Inherit<SpriteBase>(); }
NUDGE_REGISTER_COMPONENT(SpriteMask)

} // namespace nudge
