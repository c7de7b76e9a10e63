/*
 * Calls the content registration of each level-flow type from one function, which gives the linker
 * a reference to each of them.
 */
#include "game/core/flow_types.h"

#include "engine/content/type_registry.h"

namespace game {

// This list and the calls below name the same types; a new flow type goes into both.
NUDGE_USE_TYPE(LevelData)
NUDGE_USE_TYPE(LevelController)
NUDGE_USE_TYPE(GameManager)
NUDGE_USE_TYPE(UIController)
NUDGE_USE_TYPE(ViewRoot)
NUDGE_USE_TYPE(LevelStarter)
NUDGE_USE_TYPE(FadeController)
NUDGE_USE_TYPE(Effect)
NUDGE_USE_TYPE(EffectsController)

void RegisterFlowTypes() {
    NUDGE_CALL_TYPE(LevelData);
    NUDGE_CALL_TYPE(LevelController);
    NUDGE_CALL_TYPE(GameManager);
    NUDGE_CALL_TYPE(UIController);
    NUDGE_CALL_TYPE(ViewRoot);
    NUDGE_CALL_TYPE(LevelStarter);
    NUDGE_CALL_TYPE(FadeController);
    NUDGE_CALL_TYPE(Effect);
    NUDGE_CALL_TYPE(EffectsController);
}

} // namespace game
