// Rich-text markup: colour tags by name and hex, bold, nesting, and text that only looks like tags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace nudge {
namespace {

struct StyledRun {
    std::string text;
    Color color;
    bool bold;
};

// Run offsets are bytes into p.plain, with end exclusive. The text is copied out, so the result
// stays valid after a temporary ParsedText is gone.
std::vector<StyledRun> Runs(const ParsedText& p) {
    std::vector<StyledRun> out;
    for (const TextRun& r : p.runs) out.push_back({p.plain.substr(r.begin, r.end - r.begin), r.color, r.bold});
    return out;
}

// One step of an 8-bit channel is 1/255, about 0.0039, so the 0.003 tolerance absorbs float
// rounding but still catches a channel that is one step off.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.003f && std::fabs(a.g - b.g) < 0.003f && std::fabs(a.b - b.b) < 0.003f &&
           std::fabs(a.a - b.a) < 0.003f;
}

struct RichCase {
    const char* markup;
    std::vector<StyledRun> runs;
};

TEST(RichTextTest, ParsesTagsIntoRuns) {
    // Three unequal channels keep the base colour from being mistaken for any of the tag colours
    // below.
    const Color base{0.1f, 0.2f, 0.3f, 1.0f};
    const Color green = Color::FromRgba8(0, 128, 0);
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    // Closing a nested colour returns to the outer one, and an unclosed tag lasts to the end of
    // the text. Unknown tags, bad colours and stray closing tags stay as plain text. The i and
    // size tags vanish without changing the style, so their text joins into one run.
    const std::vector<RichCase> cases = {
        {"plain", {{"plain", base, false}}},
        {"关卡 <color=green>3</color>", {{"关卡 ", base, false}, {"3", green, false}}},
        {"<color=#FF0000>red</color> and <color=#00FF0080>half</color>",
         {{"red", red, false}, {" and ", base, false}, {"half", Color::FromRgba8(0, 255, 0, 128), false}}},
        {"<color=#f00>x</color>", {{"x", red, false}}},
        {"<color=\"yellow\">y</color>", {{"y", Color{1, 1, 0, 1}, false}}},
        {"<b>bold</b> text", {{"bold", base, true}, {" text", base, false}}},
        {"<color=red>a<color=blue>b</color>c</color>", {{"a", red, false}, {"b", blue, false}, {"c", red, false}}},
        {"<color=red><b>ab</b></color>", {{"ab", red, true}}},
        {"<color=red>abc", {{"abc", red, false}}},
        {"<i>slanted</i> <size=40>big</size>", {{"slanted big", base, false}}},
        {"<foo>x", {{"<foo>x", base, false}}},
        {"</color>x", {{"</color>x", base, false}}},
        {"a < b", {{"a < b", base, false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base, false}}},
        {"<color=nosuch>x", {{"<color=nosuch>x", base, false}}},
        {"", {}},
    };
    for (const RichCase& c : cases) {
        std::vector<StyledRun> got = Runs(RichText::Parse(c.markup, base));
        // The loop below indexes both lists by got.size(), so a mismatch has to stop the test
        // here.
        ASSERT_EQ(got.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.runs[i].text) << c.markup;
            EXPECT_TRUE(Near(got[i].color, c.runs[i].color)) << c.markup << " run " << i;
            EXPECT_EQ(got[i].bold, c.runs[i].bold) << c.markup << " run " << i;
        }
    }
}

TEST(RichTextTest, LiteralModeAndFadingBase) {
    ParsedText literal = RichText::Parse("<b>x</b>", Color{}, false, false);
    EXPECT_EQ(literal.plain, "<b>x</b>");
    ASSERT_EQ(literal.runs.size(), 1u);

    // A label fading out takes its coloured stretches with it.
    ParsedText faded = RichText::Parse("a<color=red>b</color>", Color{1, 1, 1, 0.5f});
    ASSERT_EQ(faded.runs.size(), 2u);
    // Red is opaque by itself, so the 0.5 comes from the base. The #00FF0080 case above keeps its
    // own alpha under an opaque base, so the base alpha cannot simply replace the tag's.
    EXPECT_FLOAT_EQ(faded.runs[1].color.a, 0.5f);
    EXPECT_EQ(RichText::StripTags("关卡 <color=#00ff00>7</color>"), "关卡 7");
}

} // namespace
} // namespace nudge
