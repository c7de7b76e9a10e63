#include "monetization/ads/i_ad_network.h"

#include "engine/core/scene_object.h"

namespace monetization {

// Joins the two as "name (type)", taking the type from the virtual TypeName.
std::string IAdNetwork::ToString() const { return GetObject().Name() + " (" + TypeName() + ")"; }

} // namespace monetization
