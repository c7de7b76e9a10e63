/*
 * Turns the kernel's memory text into one total and one available figure, both in kB. Read loads
 * the whole file and hands it to Parse, which walks the lines, picks the few names it knows and
 * uses ValueKb for their numbers. The choice between the kernel's own available figure and the
 * estimate is made only after the last line, so line order does not matter.
 */
#include "engine/device/mem_info.h"

#include <fstream>
#include <sstream>

namespace nudge {

namespace {

// "   123 kB" -> 123; empty for anything else (other units, signs, overflow, trailing text).
std::optional<uint64_t> ValueKb(std::string_view v) {
    size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    if (i == v.size() || v[i] < '0' || v[i] > '9') return std::nullopt;
    uint64_t n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        // The largest n let through is 1844674407370955160; times ten plus a digit of 9, it still
        // fits in 64 bits.
        if (n > (UINT64_MAX - 9) / 10) return std::nullopt;
        n = n * 10 + uint64_t(v[i] - '0');
    }
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    std::string_view unit = v.substr(i);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t' || unit.back() == '\r')) unit.remove_suffix(1);
    if (unit == "kB" || unit == "KB" || unit == "kb") return n;
    return std::nullopt;
}

} // namespace

std::optional<MemInfo> MemInfo::Parse(std::string_view text) {
    std::optional<uint64_t> total, available, freeKb, buffers, cached;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        std::optional<uint64_t>* slot = name == "MemTotal"       ? &total
                                        : name == "MemAvailable" ? &available
                                        : name == "MemFree"      ? &freeKb
                                        : name == "Buffers"      ? &buffers
                                        : name == "Cached"       ? &cached
                                                                 : nullptr;
        // A value that failed to parse leaves its slot empty, so a later line with the same name
        // can still fill it.
        if (!slot || slot->has_value()) continue;
        *slot = ValueKb(line.substr(colon + 1));
    }
    if (!total) return std::nullopt;
    MemInfo m;
    m.totalKb = *total;
    if (available) {
        m.availableKb = *available;
        m.exactAvailable = true;
    } else if (freeKb) {
        m.availableKb = *freeKb + buffers.value_or(0) + cached.value_or(0);
    } else {
        return std::nullopt;
    }
    // Keeps available within total: total 1000 with an estimate of 1200 gives 1000.
    if (m.availableKb > m.totalKb) m.availableKb = m.totalKb;
    return m;
}

std::optional<MemInfo> MemInfo::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string outlives the call, and the result holds only numbers, so no view is
    // left dangling.
    return Parse(text.str());
}

} // namespace nudge
