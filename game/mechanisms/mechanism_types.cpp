/*
 * Refers by name to each mechanism's registration so that the linker keeps the source files that
 * define them, even when nothing else in the program mentions those types.
 */
#include "game/mechanisms/mechanism_types.h"

#include "engine/content/type_registry.h"

namespace game {

// Each type needs an entry both here and in RegisterMechanismTypes; a new mechanism must be added
// to the two lists.
NUDGE_USE_TYPE(Toilet)
NUDGE_USE_TYPE(HammerLevel)
NUDGE_USE_TYPE(WoodLevel)
NUDGE_USE_TYPE(ObjectSpawnerRepeating)
NUDGE_USE_TYPE(ObjectSpawner)
NUDGE_USE_TYPE(Cleanable)
NUDGE_USE_TYPE(CleanTool)
NUDGE_USE_TYPE(Hair)
NUDGE_USE_TYPE(TongDo)
NUDGE_USE_TYPE(FadeSurface)
NUDGE_USE_TYPE(Slime)
NUDGE_USE_TYPE(Frog)
NUDGE_USE_TYPE(Fly)
NUDGE_USE_TYPE(Mosquito)

void RegisterMechanismTypes() {
    NUDGE_CALL_TYPE(Toilet);
    NUDGE_CALL_TYPE(HammerLevel);
    NUDGE_CALL_TYPE(WoodLevel);
    NUDGE_CALL_TYPE(ObjectSpawnerRepeating);
    NUDGE_CALL_TYPE(ObjectSpawner);
    NUDGE_CALL_TYPE(Cleanable);
    NUDGE_CALL_TYPE(CleanTool);
    NUDGE_CALL_TYPE(Hair);
    NUDGE_CALL_TYPE(TongDo);
    NUDGE_CALL_TYPE(FadeSurface);
    NUDGE_CALL_TYPE(Slime);
    NUDGE_CALL_TYPE(Frog);
    NUDGE_CALL_TYPE(Fly);
    NUDGE_CALL_TYPE(Mosquito);
}

} // namespace game
