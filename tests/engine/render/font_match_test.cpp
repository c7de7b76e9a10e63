/*
 * Checks that a font lookup treats its pattern as plain text and answers with an existing file or
 * an empty string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/font_match.h"

using namespace nudge;

TEST(FontMatchTest, APatternIsNeverReadByAShell) {
    std::filesystem::path marker = std::filesystem::temp_directory_path() / "nudge_font_match_marker";
    // A marker left by an earlier run would fail the last check.
    std::filesystem::remove(marker);
    // Each pattern would run touch in a shell: by closing a quote, by $( ) or by backticks.
    for (std::string pattern : {"x' ; touch " + marker.string() + " ; echo '", "$(touch " + marker.string() + ")",
                                "`touch " + marker.string() + "`"}) {
        std::string file = FontMatch::FileFor(pattern);
        EXPECT_TRUE(file.empty() || std::filesystem::is_regular_file(file)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);
}

TEST(FontMatchTest, AnswersWithAnExistingFileOrNothing) {
    std::string file = FontMatch::FileFor("sans");
    if (file.empty()) GTEST_SKIP() << "fc-match is not installed or knows no fonts";
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(file.find('\n'), std::string::npos);
}
