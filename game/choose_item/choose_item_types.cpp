/*
 * Gives the three tool-choice types one registration call; each type has a NUDGE_USE_TYPE line and
 * a matching NUDGE_CALL_TYPE line.
 */
#include "game/choose_item/choose_item_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(ChooseItemController)
NUDGE_USE_TYPE(ToolController)
NUDGE_USE_TYPE(Pickup)

void RegisterChooseItemTypes() {
    NUDGE_CALL_TYPE(ChooseItemController);
    NUDGE_CALL_TYPE(ToolController);
    NUDGE_CALL_TYPE(Pickup);
}

} // namespace game
