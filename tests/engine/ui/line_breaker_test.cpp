// Line breaking: Latin at spaces, CJK between characters, punctuation that may not start or end a
// line, mixed scripts, over-long words and newlines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/line_breaker.h"
#include "fake_painter.h"

namespace nudge {
namespace {

std::vector<std::string> BreakToStrings(const std::string& text, float width) {
    std::vector<std::string> out;
    for (const LineRange& r : LineBreaker::Break(text, width, test::FakeWidth))
        out.push_back(text.substr(r.begin, r.end - r.begin));
    return out;
}

struct BreakCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LineBreakerTest, BreaksByTheRules) {
    const std::vector<BreakCase> cases = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world foo", 110, {"hello world", "foo"}},
        {"hello   world", 60, {"hello", "world"}},  // runs of spaces vanish at the break
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},        // no width: only newlines break
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}}, // a word longer than the line is cut
        {"Hello, world", 60, {"Hello,", "world"}},
        {"你好世界", 40, {"你好", "世界"}},         // CJK breaks between any two characters
        {"你好，世界", 40, {"你", "好，", "世界"}}, // "，" never starts a line
        {"你好世界。", 80, {"你好世", "界。"}},     // the character before "。" moves down with it
        {"（你好）", 40, {"（你", "好）"}},         // "（" never ends a line, "）" never starts one
        {"他说：「好」", 80, {"他说：", "「好」"}},
        {"关卡 12", 1000, {"关卡 12"}},
        {"Level 12关卡", 80, {"Level 12", "关卡"}}, // a break is allowed where Latin meets CJK
        {"点击Play开始", 80, {"点击Play", "开始"}},
        {"数字123，还有", 40, {"数字", "12", "3，", "还有"}}, // a cut word keeps "，" off the line start
        {"ab\ncd", 1000, {"ab", "cd"}},
        {"ab\n\ncd", 1000, {"ab", "", "cd"}},
        {"abcdef\ngh", 30, {"abc", "def", "gh"}},
        {"", 100, {""}},
    };
    for (const BreakCase& c : cases) EXPECT_EQ(BreakToStrings(c.text, c.width), c.lines) << "text: " << c.text;
}

TEST(LineBreakerTest, NoLineIsWiderThanTheLimitUnlessOneCharacterIs) {
    const std::string text = "这是一个很长的句子，里面有English words和数字123，还有标点！（括号）结束。";
    for (float width : {40.0f, 60.0f, 90.0f, 150.0f}) {
        auto lines = LineBreaker::Break(text, width, test::FakeWidth);
        std::string joined;
        for (const LineRange& r : lines) {
            std::string_view line = std::string_view(text).substr(r.begin, r.end - r.begin);
            EXPECT_LE(test::FakeWidth(line), width) << line;
            ASSERT_FALSE(line.empty());
            size_t i = 0;
            EXPECT_FALSE(LineBreaker::IsNoLineStart(utf8::Next(line, i))) << "starts with closing mark: " << line;
            joined += std::string(line);
        }
        std::string compact;
        for (char ch : text)
            if (ch != ' ') compact += ch;
        std::string joinedCompact;
        for (char ch : joined)
            if (ch != ' ') joinedCompact += ch;
        EXPECT_EQ(joinedCompact, compact) << "text lost at width " << width;
    }
}

TEST(LineBreakerTest, MeasurePiecesPointIntoTheText) {
    const std::string text = "ab cd 你好";
    bool allInside = true;
    LineBreaker::Break(text, 30.0f, [&](std::string_view piece) {
        allInside =
            allInside && piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size();
        return test::FakeWidth(piece);
    });
    EXPECT_TRUE(allInside);
}

} // namespace
} // namespace nudge
