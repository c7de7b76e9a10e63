/*
 * Registers the menu behaviours with the content type registry; a behaviour added here needs a
 * line in both lists below.
 */
#include "game/menus/menu_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(MainMenu)
NUDGE_USE_TYPE(SettingsView)
NUDGE_USE_TYPE(GameRateSystem)
NUDGE_USE_TYPE(LoadingScreen)
NUDGE_USE_TYPE(GameplayHudView)

void RegisterMenuTypes() {
    NUDGE_CALL_TYPE(MainMenu);
    NUDGE_CALL_TYPE(SettingsView);
    NUDGE_CALL_TYPE(GameRateSystem);
    NUDGE_CALL_TYPE(LoadingScreen);
    NUDGE_CALL_TYPE(GameplayHudView);
}

} // namespace game
