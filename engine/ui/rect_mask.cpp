/*
 * Registers a component that exposes no properties of its own.
 */
#include "engine/ui/rect_mask.h"

#include "engine/content/type_registry.h"

namespace nudge {

void RectMask::Describe(TypeBuilder<RectMask>&) {}
NUDGE_REGISTER_COMPONENT(RectMask)

} // namespace nudge
