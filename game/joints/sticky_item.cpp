/*
 * Registers StickyItem and exposes its anchor to content files under the name stickyAnchors.
 */
#include "game/joints/sticky_item.h"

#include "engine/content/type_registry.h"

namespace game {

void StickyItem::Describe(nudge::TypeBuilder<StickyItem>& t) { t.Field("stickyAnchors", &StickyItem::stickyAnchors); }

NUDGE_REGISTER_COMPONENT(StickyItem)

} // namespace game
