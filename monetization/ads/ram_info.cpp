/*
 * Gives the ad layer memory figures in megabytes, from the memory file when it can be read and
 * from the device otherwise, and remembers the last answer in AvailableRam.
 */
#include "monetization/ads/ram_info.h"

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "monetization/ads/meminfo.h"

namespace monetization {

float RamInfo::GetAvailableRam() {
    float result;
    if (meminfo::getMemInfo()) {
        // Integer division comes before the conversion, so 2047 kB gives 1.
        result = float(meminfo::minf.memavailable / 1024);
    } else {
        nudge::Log::Info("Could not get Memory Info");
        result = RamInMB();
    }
    AvailableRam = result;
    return result;
}

float RamInfo::RamInMB() { return float(nudge::Device::TotalMemoryMb()); }

} // namespace monetization
