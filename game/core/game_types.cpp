/*
 * Gathers the registration functions of the separate modules behind two entry points.
 * RegisterGameTypes covers the game's own modules and the tool library; RegisterAllContentTypes
 * wraps it with the engine modules before it and the ads, analytics and startup types after it.
 */
#include "game/core/game_types.h"

#include "engine/audio/audio_types.h"
#include "engine/content/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"
#include "monetization/ads/ads_types.h"
#include "game/audio/sound_types.h"
#include "monetization/analytics/analytics_types.h"
#include "monetization/startup/startup_types.h"
#include "game/core/flow_types.h"
#include "game/drivers/driver_types.h"
#include "game/goals/goal_types.h"
#include "game/input/input_types.h"
#include "game/joints/joint_types.h"
#include "game/choose_item/choose_item_types.h"
#include "game/menus/menu_types.h"
#include "game/softbody/soft_body_types.h"
#include "game/mechanisms/mechanism_types.h"
#include "game/screens/screen_types.h"
#include "game/props/prop_types.h"
#include "tools/events/tool_types.h"

namespace game {

// Registered directly here, as it belongs to none of the module lists called below.
NUDGE_USE_TYPE(SceneLoadOnStart)

void RegisterGameTypes() {
    // A new game module needs its registration function called in this list, or content naming its
    // types may fail to load in a statically linked program.
    RegisterFlowTypes();
    RegisterInputTypes();
    RegisterGoalTypes();
    RegisterSoftBodyTypes();
    RegisterMechanismTypes();
    RegisterScreenTypes();
    RegisterChooseItemTypes();
    RegisterSoundTypes();
    RegisterJointTypes();
    RegisterDriverTypes();
    RegisterPropTypes();
    vandrel::tools::RegisterToolTypes();
    RegisterMenuTypes();
    NUDGE_CALL_TYPE(SceneLoadOnStart);
}

void RegisterAllContentTypes() {
    nudge::RegisterAudioTypes();
    nudge::RegisterTweenTypes();
    nudge::RegisterUiTypes();
    nudge::RegisterRenderTypes();
    nudge::RegisterPhysicsTypes();
    RegisterGameTypes();
    monetization::RegisterAdsTypes();
    monetization::RegisterAnalyticsTypes();
    monetization::RegisterStartupTypes();
}

} // namespace game
