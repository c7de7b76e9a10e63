/*
 * Checks how memory figures are parsed from the text of /proc/meminfo and read from a file. A
 * table of texts goes through MemInfo::Parse, which gives either no value or a total, an available
 * figure and a flag telling whether the latter came from the kernel's own line. The second test
 * goes through MemInfo::Read, first with a small file in a temporary directory and then with the
 * machine's real one, so it needs a system that has /proc/meminfo.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/device/mem_info.h"
#include "tests/support/temp_dir.h"

using namespace nudge;

namespace {

// One text with its expected result. When ok is false the last three fields are never compared, so
// refused rows just fill them with zeros.
struct Case {
    const char* name;
    const char* text;
    bool ok;
    uint64_t total;
    uint64_t available;
    bool exact;
};

// The fallback adds MemFree, Buffers and Cached, counting absent lines as zero: 100 + 20 + 300 =
// 420, with SwapCached left out. A bad total refuses the whole text, while a bad MemAvailable
// merely moves on to the fallback.
TEST(MemInfoTest, ParsesTheKernelFormatAndItsVariants) {
    const Case cases[] = {
        {"modern kernel",
         "MemTotal:       24558004 kB\nMemFree:         1234567 kB\nMemAvailable:   18000000 kB\n"
         "Buffers:          100000 kB\nCached:          5000000 kB\nSwapCached:            0 kB\n"
         "HugePages_Total:       0\nHugepagesize:       2048 kB\n",
         true, 24558004, 18000000, true},
        {"old kernel: free + buffers + cached",
         "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 300 kB\nSwapCached: 999 kB\n", true, 1000, 420,
         false},
        {"order does not matter, tabs and CRLF", "MemAvailable:\t77 kB\r\nMemTotal:\t88 kB\r\n", true, 88, 77, true},
        {"similar names are not the field", "MemTotalX: 5 kB\nMemTotal: 10 kB\nXMemAvailable: 9 kB\nMemFree: 3 kB\n",
         true, 10, 3, false},
        {"first of repeated names wins", "MemTotal: 10 kB\nMemTotal: 20 kB\nMemAvailable: 5 kB\nMemAvailable: 6 kB\n",
         true, 10, 5, true},
        {"no final newline", "MemTotal: 10 kB\nMemAvailable: 4 kB", true, 10, 4, true},
        {"available above total is capped", "MemTotal: 10 kB\nMemAvailable: 40 kB\n", true, 10, 10, true},
        {"malformed available falls back to free", "MemTotal: 10 kB\nMemAvailable: lots kB\nMemFree: 2 kB\n", true, 10,
         2, false},
        {"missing total", "MemFree: 100 kB\nMemAvailable: 50 kB\n", false, 0, 0, false},
        {"unreadable total", "MemTotal: -5 kB\nMemAvailable: 50 kB\n", false, 0, 0, false},
        {"other unit", "MemTotal: 10 MB\nMemAvailable: 5 kB\n", false, 0, 0, false},
        {"trailing text", "MemTotal: 10 kB extra\nMemAvailable: 5 kB\n", false, 0, 0, false},
        {"overflow", "MemTotal: 99999999999999999999999 kB\nMemAvailable: 5 kB\n", false, 0, 0, false},
        {"no available figure at all", "MemTotal: 10 kB\n", false, 0, 0, false},
        {"empty", "", false, 0, 0, false},
        {"not meminfo", "hello\nworld\n", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto m = MemInfo::Parse(c.text);
        // Stops the test at the first row whose outcome is wrong; the value checks below let the
        // other rows run on.
        ASSERT_EQ(m.has_value(), c.ok) << c.name;
        if (!m) continue;
        EXPECT_EQ(m->totalKb, c.total) << c.name;
        EXPECT_EQ(m->availableKb, c.available) << c.name;
        EXPECT_EQ(m->exactAvailable, c.exact) << c.name;
    }
}

TEST(MemInfoTest, ReadsFilesAndTheRealKernelFile) {
    test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(dir.File("meminfo")) << "MemTotal: 2048 kB\nMemAvailable: 1024 kB\n";
    auto m = MemInfo::Read(dir.File("meminfo"));
    ASSERT_TRUE(m);
    // Megabytes here are 1024 kB, so 2048 kB gives exactly 2.0.
    EXPECT_DOUBLE_EQ(m->TotalMb(), 2.0);
    EXPECT_DOUBLE_EQ(m->AvailableMb(), 1.0);
    EXPECT_FALSE(MemInfo::Read(dir.File("missing")));

    auto real = MemInfo::Read();
    ASSERT_TRUE(real) << "this machine's /proc/meminfo";
    EXPECT_GT(real->totalKb, 0u);
    EXPECT_LE(real->availableKb, real->totalKb);
}

} // namespace
