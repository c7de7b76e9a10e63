/*
 * Registers the five start-up behaviours through one call, RegisterStartupTypes; a type added here
 * has to appear in both macro lists.
 */
#include "monetization/startup/startup_types.h"

#include "engine/content/type_registry.h"

namespace monetization {

NUDGE_USE_TYPE(LoadingViewController)
NUDGE_USE_TYPE(LoadingTimeout)
NUDGE_USE_TYPE(CheckInternet)
NUDGE_USE_TYPE(InternetConnectivityChecker)
NUDGE_USE_TYPE(TimerCountDown)

void RegisterStartupTypes() {
    NUDGE_CALL_TYPE(LoadingViewController);
    NUDGE_CALL_TYPE(LoadingTimeout);
    NUDGE_CALL_TYPE(CheckInternet);
    NUDGE_CALL_TYPE(InternetConnectivityChecker);
    NUDGE_CALL_TYPE(TimerCountDown);
}

} // namespace monetization
