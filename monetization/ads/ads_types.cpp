/*
 * Ties the ad components to content registration in two steps: a macro at namespace scope for each
 * type, then a matching call inside RegisterAdsTypes. A new component needs its line in both
 * lists.
 */
#include "monetization/ads/ads_types.h"

#include "engine/content/type_registry.h"

namespace monetization {

NUDGE_USE_TYPE(AdsManager)
NUDGE_USE_TYPE(EditorAdNetwork)
NUDGE_USE_TYPE(AdmobAdNetwork)
NUDGE_USE_TYPE(MaxAdNetwork)
NUDGE_USE_TYPE(MaxDebugger)
NUDGE_USE_TYPE(AdTestScript)
NUDGE_USE_TYPE(AdTestPanel)
NUDGE_USE_TYPE(AdTimerCountDown)
NUDGE_USE_TYPE(SimAdHost)

void RegisterAdsTypes() {
    NUDGE_CALL_TYPE(AdsManager);
    NUDGE_CALL_TYPE(EditorAdNetwork);
    NUDGE_CALL_TYPE(AdmobAdNetwork);
    NUDGE_CALL_TYPE(MaxAdNetwork);
    NUDGE_CALL_TYPE(MaxDebugger);
    NUDGE_CALL_TYPE(AdTestScript);
    NUDGE_CALL_TYPE(AdTestPanel);
    NUDGE_CALL_TYPE(AdTimerCountDown);
    NUDGE_CALL_TYPE(SimAdHost);
}

} // namespace monetization
