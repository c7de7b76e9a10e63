#include "game/core/game_types.h"

#include "engine/content/type_registry.h"
#include "game/core/flow_types.h"
#include "game/goals/goal_types.h"
#include "game/input/input_types.h"

namespace game {

NUDGE_USE_TYPE(SceneLoadOnStart)

void RegisterGameTypes() {
    RegisterFlowTypes();
    RegisterInputTypes();
    RegisterGoalTypes();
    NUDGE_CALL_TYPE(SceneLoadOnStart);
}

} // namespace game
