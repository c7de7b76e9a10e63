/*
 * Refers to the three input types by name; a type added here needs both a use line and a call
 * line.
 */
#include "game/input/input_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(Dragger)
NUDGE_USE_TYPE(QUADEO)
NUDGE_USE_TYPE(TapRaycaster)

void RegisterInputTypes() {
    NUDGE_CALL_TYPE(Dragger);
    NUDGE_CALL_TYPE(QUADEO);
    NUDGE_CALL_TYPE(TapRaycaster);
}

} // namespace game
