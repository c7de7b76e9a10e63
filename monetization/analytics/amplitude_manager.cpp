/*
 * Registers AmplitudeManager with the engine as a component whose Describe adds nothing.
 */
#include "monetization/analytics/amplitude_manager.h"

#include "engine/content/type_registry.h"

namespace monetization {

void AmplitudeManager::Describe(nudge::TypeBuilder<AmplitudeManager>&) {}

NUDGE_REGISTER_COMPONENT(AmplitudeManager)

} // namespace monetization
