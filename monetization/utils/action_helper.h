#pragma once
// Delayed actions as timed routines: the caller starts the routine on one of its behaviours, so
// the action dies with that behaviour (the ad manager re-allows app-open ads this way).

#include <functional>

#include "engine/core/routine.h"

namespace monetization {

class ActionHelper {
public:
    /// A routine that waits delay seconds of game time, then calls action if it is set. Start it
    /// with Behaviour::StartRoutine; it never calls once that behaviour is deactivated.
    static nudge::Routine StartAction(std::function<void()> action, float delay);
};

} // namespace monetization
