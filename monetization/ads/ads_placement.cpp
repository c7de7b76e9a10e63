/*
 * Maps enum values to string literals, so the returned pointers stay valid for the whole program
 * and nobody frees them.
 */
#include "monetization/ads/ads_placement.h"

namespace monetization {

const char* AdsPlacementName(AdsPlacement placement) {
    switch (placement) {
        case AdsPlacement::level_complete: return "level_complete";
        case AdsPlacement::settings_close: return "settings_close";
        case AdsPlacement::level_back: return "level_back";
        case AdsPlacement::pause: return "pause";
        case AdsPlacement::level_selection: return "level_selection";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to AdsPlacement, so callers
    // get text and not null.
    return "";
}

const char* AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::MaxAdNetwork: return "MaxAdNetwork";
        case AdNetwork::AdmobOnly: return "AdmobOnly";
        case AdNetwork::MaxAndAdmob: return "MaxAndAdmob";
        case AdNetwork::AdmobAdNetwork: return "AdmobAdNetwork";
    }
    return "";
}

} // namespace monetization
