/*
 * Names the same seven behaviour types in two lists, NUDGE_USE_TYPE at namespace scope and
 * NUDGE_CALL_TYPE inside RegisterAnalyticsTypes. A type added to one list belongs in the other
 * too.
 */
#include "monetization/analytics/analytics_types.h"

#include "engine/content/type_registry.h"

namespace monetization {

NUDGE_USE_TYPE(AnalyticsManager)
NUDGE_USE_TYPE(GAManager)
NUDGE_USE_TYPE(ByteBrewAnalyticsManager)
NUDGE_USE_TYPE(FirebaseAnalyticsManager)
NUDGE_USE_TYPE(RevenueEventsManager)
NUDGE_USE_TYPE(AmplitudeManager)
NUDGE_USE_TYPE(FacebookObject)

void RegisterAnalyticsTypes() {
    NUDGE_CALL_TYPE(AnalyticsManager);
    NUDGE_CALL_TYPE(GAManager);
    NUDGE_CALL_TYPE(ByteBrewAnalyticsManager);
    NUDGE_CALL_TYPE(FirebaseAnalyticsManager);
    NUDGE_CALL_TYPE(RevenueEventsManager);
    NUDGE_CALL_TYPE(AmplitudeManager);
    NUDGE_CALL_TYPE(FacebookObject);
}

} // namespace monetization
