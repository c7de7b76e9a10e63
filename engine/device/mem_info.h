#pragma once
// Total and available memory of the machine, read from the kernel's "/proc/meminfo".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nudge {

struct MemInfo {
    uint64_t totalKb = 0;     ///< MemTotal
    uint64_t availableKb = 0; ///< MemAvailable, or MemFree + Buffers + Cached on kernels without it
    /// True when availableKb came from MemAvailable itself (not the estimate).
    bool exactAvailable = false;

    double TotalMb() const { return double(totalKb) / 1024.0; }
    double AvailableMb() const { return double(availableKb) / 1024.0; }

    /// Parses the text of the file ("Name:   123 kB" lines). Empty when MemTotal is missing or
    /// unreadable, or neither MemAvailable nor MemFree is there. Other lines and malformed ones are
    /// skipped; the first of repeated names counts.
    static std::optional<MemInfo> Parse(std::string_view text);
    /// Reads and parses a file (default the kernel's); empty when it cannot be read or parsed.
    static std::optional<MemInfo> Read(const std::string& path = "/proc/meminfo");
};

} // namespace nudge
