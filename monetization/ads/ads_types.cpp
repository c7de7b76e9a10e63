#include "monetization/ads/ads_types.h"

#include "engine/content/type_registry.h"

namespace monetization {

NUDGE_USE_TYPE(AdsManager)

void RegisterAdsTypes() { NUDGE_CALL_TYPE(AdsManager); }

} // namespace monetization
