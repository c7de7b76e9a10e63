#pragma once
// The clock of the ad layer: pacing, the never-closing-ad guard, the app-open age rule and the
// simulated SDKs' timings all read it. It follows the engine's real time (the wall clock in a
// window, the fixed step in headless runs) plus an offset that tests and tools may move on.

namespace monetization {

class AdClock {
public:
    /// Real seconds since the process started, plus the skipped time.
    static double Now();
    /// Moves the clock on by seconds without running frames (tests: four hours in one call).
    static void Skip(double seconds);
    /// Back to the engine's real time (tests).
    static void Reset();

private:
    static inline double s_offset = 0.0;
};

} // namespace monetization
