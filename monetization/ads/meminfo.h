#pragma once
// Reads the kernel's memory-information file line by line into nine figures (kilobytes). The
// ad layer asks it for the available memory before every ad decision.

#include <cstdint>
#include <string>

namespace monetization {

/// The nine figures of the memory file, in kilobytes (0 until read).
struct meminf {
    int32_t memtotal = 0;
    int32_t memfree = 0;
    int32_t memavailable = 0;
    int32_t active = 0;
    int32_t inactive = 0;
    int32_t cached = 0;
    int32_t swapcached = 0;
    int32_t swaptotal = 0;
    int32_t swapfree = 0;
};

class meminfo {
public:
    /// The last figures read.
    static inline meminf minf;
    /// The file read: the kernel's by default; tests and the runner point it at a stand-in.
    static inline std::string path = "/proc/meminfo";

    /// Refreshes minf from the file; false (minf unchanged) when the file does not exist.
    /// Each line is lower-cased and stripped of blanks; every name test that matches sets its
    /// figure to the first run of digits, so a later matching line overwrites an earlier one.
    static bool getMemInfo();
    /// The same rules on one line of text (minf is updated).
    static void ParseLine(const std::string& line);
};

} // namespace monetization
