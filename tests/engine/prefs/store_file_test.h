#pragma once
// What the preference-store tests share: a fresh folder for each test with the name of a store
// file in it (not made yet), and reading and writing whole files to look at or damage a store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace nudge::test {

/// A test with its own folder `dir` and `file`, the path of "prefs.db" in it.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.Ok());
        file = dir.File("prefs.db");
    }
    TempDir dir;
    std::string file;
};

/// The bytes of a file ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

} // namespace nudge::test
