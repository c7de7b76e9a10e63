/*
 * Links the TweenAnimation registration into programs that call RegisterTweenTypes.
 */
#include "engine/tween/tween_types.h"

#include "engine/content/type_registry.h"

namespace nudge {

NUDGE_USE_TYPE(TweenAnimation)

void RegisterTweenTypes() { NUDGE_CALL_TYPE(TweenAnimation); }

} // namespace nudge
