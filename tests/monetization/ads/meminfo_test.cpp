// The memory file reader and the available-memory figure the ad gates compare.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "monetization/ads/meminfo.h"
#include "monetization/ads/ram_info.h"
#include "tests/support/temp_dir.h"

namespace {

using monetization::meminfo;
using monetization::RamInfo;

// Checks that memory figures read from a text file end up as the right kilobyte fields and the
// right whole number of megabytes. The fixture points the static meminfo::path at a file in a
// temporary directory, and tests put text there with Write before getMemInfo or GetAvailableRam
// reads it. Parsed figures land in the static meminfo::minf, which outlives a test, so it is
// cleared before each one and the path is put back afterwards.
struct MemInfoTest : ::testing::Test {
    nudge::test::TempDir dir;
    std::string file = dir.File("meminfo_test.txt");
    void SetUp() override {
        meminfo::minf = {};
        meminfo::path = file;
    }
    void TearDown() override {
        meminfo::path = "/proc/meminfo";
        std::remove(file.c_str());
    }
    void Write(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
};

TEST_F(MemInfoTest, AvailableMegabytesAreTruncated) {
    // Kilobytes are divided by 1024 and the fraction is dropped: 2047 / 1024 is 1.99, which gives
    // 1, while 409600 / 1024 is exactly 400.
    for (auto [kb, mb] : std::vector<std::pair<int, float>>{{2048, 2.0f}, {2047, 1.0f}, {0, 0.0f}, {409600, 400.0f}}) {
        Write("MemTotal: 8000000 kB\nMemAvailable:    " + std::to_string(kb) + " kB\n");
        EXPECT_FLOAT_EQ(RamInfo::GetAvailableRam(), mb) << kb;
        EXPECT_FLOAT_EQ(RamInfo::AvailableRam, mb);
    }
}

TEST_F(MemInfoTest, ContainmentTestsLetLaterLinesWin) {
    Write(
        "MemTotal:       16303428 kB\n"
        "MemFree:          531052 kB\n"
        "MemAvailable:    9000000 kB\n"
        "Cached:          8000000 kB\n"
        "SwapCached:          12 kB\n"
        "Active:          6000000 kB\n"
        "Inactive:        5000000 kB\n"
        "Active(anon):    3000000 kB\n"
        "Inactive(anon):   200000 kB\n"
        "Active(file):    2000000 kB\n"
        "Inactive(file):  1000000 kB\n"
        "SwapTotal:       2097148 kB\n"
        "SwapFree:        2097000 kB\n");
    ASSERT_TRUE(meminfo::getMemInfo());
    const auto& m = meminfo::minf;
    EXPECT_EQ(m.memtotal, 16303428);
    EXPECT_EQ(m.memfree, 531052);
    EXPECT_EQ(m.memavailable, 9000000);
    EXPECT_EQ(m.cached, 8000000) << "the swap-cached line leaves cached alone";
    EXPECT_EQ(m.swapcached, 12);
    // "inactive(file)" contains both names: the last such line sets active and inactive.
    EXPECT_EQ(m.active, 1000000);
    EXPECT_EQ(m.inactive, 1000000);
    EXPECT_EQ(m.swaptotal, 2097148);
    EXPECT_EQ(m.swapfree, 2097000);
}

TEST_F(MemInfoTest, LinesAreLowerCasedAndStrippedOfBlanks) {
    // Blanks are removed inside the figure too, so "12 34" is read as 1234.
    meminfo::ParseLine("  Mem Available :\t 12 34 kB");
    EXPECT_EQ(meminfo::minf.memavailable, 1234);
    meminfo::ParseLine("MEMFREE: 99999999999 kB");
    EXPECT_EQ(meminfo::minf.memfree, INT32_MAX) << "a figure too long for 32 bits does not wrap";
}

TEST_F(MemInfoTest, WithoutTheFileTheTotalMemoryIsUsedAndSaidEachTime) {
    std::vector<std::string> lines;
    auto previous = nudge::Log::SetSink([&](nudge::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // A marker value: the fixture has created no file, so the failed read below must leave 77 in
    // place rather than zero it.
    meminfo::minf.memavailable = 77;
    EXPECT_FALSE(meminfo::getMemInfo());
    EXPECT_EQ(meminfo::minf.memavailable, 77) << "unchanged";
    float a = RamInfo::GetAvailableRam();
    RamInfo::GetAvailableRam();
    // The sink writes to the local vector by reference, so it has to be replaced before that
    // vector goes out of scope.
    nudge::Log::SetSink(std::move(previous));
    EXPECT_FLOAT_EQ(a, float(nudge::Device::TotalMemoryMb()));
    // One message for each GetAvailableRam call; the direct getMemInfo call also failed with the
    // sink in place but adds none.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Could not get Memory Info"), 2);
}

} // namespace
