/*
 * Turns lines of text into the shared static figures in minf. getMemInfo feeds the file at path to
 * ParseLine, which normalizes each line, looks for known names and stores the number found. A
 * figure whose name does not appear keeps its earlier value.
 */
#include "monetization/ads/meminfo.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace monetization {

namespace {

const std::regex& Digits() {
    // Compiled once, on first use, because building a regex for every line would be costly.
    static const std::regex re("\\d+");
    return re;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The first run of digits as a 32-bit figure; a run too long for 32 bits saturates rather than
// wrapping into a negative memory size.
int32_t FirstNumber(const std::string& s) {
    std::smatch m;
    if (!std::regex_search(s, m, Digits())) return 0;
    const std::string digits = m.str();
    int64_t v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow either: 3000000000 stops
        // at its tenth digit and gives 2147483647.
        if (v > INT32_MAX) return INT32_MAX;
    }
    return int32_t(v);
}

} // namespace

void meminfo::ParseLine(const std::string& raw) {
    std::string line;
    line.reserve(raw.size());
    for (char c : raw)
        if (!std::isspace(static_cast<unsigned char>(c))) line += char(std::tolower(static_cast<unsigned char>(c)));
    if (Has(line, "memtotal")) minf.memtotal = FirstNumber(line);
    if (Has(line, "memfree")) minf.memfree = FirstNumber(line);
    if (Has(line, "memavailable")) minf.memavailable = FirstNumber(line);
    if (Has(line, "active")) minf.active = FirstNumber(line);
    if (Has(line, "inactive")) minf.inactive = FirstNumber(line);
    // "swapcached" contains "cached", so without the second test a SwapCached line would overwrite
    // the page cache figure.
    if (Has(line, "cached") && !Has(line, "swapcached")) minf.cached = FirstNumber(line);
    if (Has(line, "swapcached")) minf.swapcached = FirstNumber(line);
    if (Has(line, "swaptotal")) minf.swaptotal = FirstNumber(line);
    if (Has(line, "swapfree")) minf.swapfree = FirstNumber(line);
}

bool meminfo::getMemInfo() {
    std::error_code ec;
    // The error_code form reports a file system error as "not there" and does not throw.
    if (!std::filesystem::exists(path, ec)) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) ParseLine(line);
    return true;
}

} // namespace monetization
