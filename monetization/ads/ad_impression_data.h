#pragma once
// What the ad layer remembers of a loaded ad for its paid events: the ad unit and the format.

#include <optional>
#include <string>

#include "monetization/ads/ad_format.h"

namespace monetization {

/// The impression record of one loaded ad. AdUnit may be missing.
struct AdImpressionData {
    std::optional<std::string> AdUnit;
    AdFormat Format = AdFormat::Banner;
};

} // namespace monetization
