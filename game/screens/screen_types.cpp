/*
 * Registers the screen components by explicit calls, NoticeToast included, next to their matching
 * use declarations.
 */
#include "game/screens/screen_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(LevelSelection)
NUDGE_USE_TYPE(LevelItem)
NUDGE_USE_TYPE(NoticeToast)

void RegisterScreenTypes() {
    NUDGE_CALL_TYPE(LevelSelection);
    NUDGE_CALL_TYPE(LevelItem);
    NUDGE_CALL_TYPE(NoticeToast);
}

} // namespace game
