/*
 * Forwards a component operation to the mediation SDK's debugger page; registering ShowMaxDebugger
 * as an operation lets content refer to it by name.
 */
#include "monetization/ads/max_debugger.h"

#include "engine/content/type_registry.h"
#include "monetization/ads/sim/max_sdk.h"

namespace monetization {

void MaxDebugger::ShowMaxDebugger() { MaxSdk::ShowMediationDebugger(); }

void MaxDebugger::Describe(nudge::TypeBuilder<MaxDebugger>& t) {
    t.Operation("ShowMaxDebugger", &MaxDebugger::ShowMaxDebugger);
}

NUDGE_REGISTER_COMPONENT(MaxDebugger)

} // namespace monetization
