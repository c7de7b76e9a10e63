/*
 * Registers a behaviour without fields, so its description adds nothing to the type builder.
 */
#include "monetization/analytics/facebook_object.h"

#include "engine/content/type_registry.h"

namespace monetization {

void FacebookObject::Describe(nudge::TypeBuilder<FacebookObject>&) {}

NUDGE_REGISTER_COMPONENT(FacebookObject)

} // namespace monetization
