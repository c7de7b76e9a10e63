#pragma once
// Device memory for the ad layer's gates: the available memory from the memory file, the total
// memory as the platform reports it.

namespace monetization {

class RamInfo {
public:
    /// The last measured available memory in megabytes; -1 until the first measurement.
    static inline float AvailableRam = -1.0f;

    /// Available memory in megabytes (kilobytes / 1024, truncated); without the memory file it
    /// logs "Could not get Memory Info" and answers the total memory instead.
    static float GetAvailableRam();
    /// Total memory of the device in megabytes (0 when the platform cannot tell).
    static float RamInMB();
};

} // namespace monetization
