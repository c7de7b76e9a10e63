/*
 * Adds one shared offset to the engine's real time; skips of zero or less are ignored.
 */
#include "monetization/ads/ad_clock.h"

#include "engine/core/time.h"

namespace monetization {

double AdClock::Now() { return nudge::Time::RealTime() + s_offset; }

void AdClock::Skip(double seconds) {
    if (seconds > 0.0) s_offset += seconds;
}

void AdClock::Reset() { s_offset = 0.0; }

} // namespace monetization
