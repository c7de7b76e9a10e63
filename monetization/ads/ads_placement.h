#pragma once
// Interstitial placements and the analytics labels of the ad networks.

#include <cstdint>

namespace monetization {

/// Where an interstitial is asked for; networks and analytics receive the name as text.
enum class AdsPlacement : int32_t {
    level_complete = 0,  ///< continue and retry after a completed level, the ad countdowns
    settings_close = 1,  ///< closing the settings screen
    level_back = 2,      ///< restarting the level
    pause = 3,           ///< opening the pause screen
    level_selection = 4, ///< going from the complete screen to the level selection
};

/// Label of a network or request mode in ad analytics events.
enum class AdNetwork : int32_t {
    MaxAdNetwork = 0,
    AdmobOnly = 1,
    MaxAndAdmob = 2,
    AdmobAdNetwork = 3,
};

/// The placement's name as the networks receive it ("level_complete"); "" for unknown values.
const char* AdsPlacementName(AdsPlacement placement);
/// The network value's name as analytics receive it ("MaxAdNetwork"); "" for unknown values.
const char* AdNetworkName(AdNetwork network);

} // namespace monetization
