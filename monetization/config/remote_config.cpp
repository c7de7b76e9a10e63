/*
 * Writes the same literals that the field declarations carry, so both lists must change together.
 * Only the static record is reset; values in the preference store remain for the next load.
 */
#include "monetization/config/remote_config.h"

namespace monetization {

void RemoteConfig::ResetToInitialValues() {
    ab_test_group = "local_default";
    interstitialAdDelay = 30;
    interstitialQuickAdDelay = 30;
    adStartLevel = 0;
    enableAppOpen = false;
    enableNoInternet = false;
    rateUsStartLevel = 5;
    rateUsInterval = 5;
    enableCollapsibleBanner = false;
    enableToolSelection = true;
    isFirstTimeGameplay = true;
    enableLevelStartScreen = true;
    goDirectlyToLevelSelection = false;
    enableFadeOnTransition = false;
}

} // namespace monetization
