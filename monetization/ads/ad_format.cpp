/*
 * Turns an ad format into its name; a value outside the enum matches no case and reaches the empty
 * string.
 */
#include "monetization/ads/ad_format.h"

namespace monetization {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::MREC: return "MREC";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
    }
    return "";
}

} // namespace monetization
