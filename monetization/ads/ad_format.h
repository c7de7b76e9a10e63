#pragma once
// Ad formats as the ad layer and revenue reporting name them.

#include <cstdint>

namespace monetization {

/// An ad's format; the values are fixed.
enum class AdFormat : int32_t {
    Banner = 0,
    MREC = 1,
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
};

/// The format's name ("Banner", "AppOpen"); "" for unknown values.
const char* AdFormatName(AdFormat format);

} // namespace monetization
