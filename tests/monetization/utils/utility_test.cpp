// Configuration text to values, the dictionary text form, the number formatter and the kernel
// route rule: exact results and the errors raised on bad text.
#include <gtest/gtest.h>

#include <set>

#include "monetization/utils/utility.h"

using monetization::ArgumentError;
using monetization::FormatError;
using monetization::Utility;

TEST(UtilityTest, ToBoolReadsTrueAndFalseInAnyCaseAndRejectsEverythingElse) {
    for (const char* t : {"true", "True", "TRUE", " true ", "true\t"}) EXPECT_TRUE(Utility::ToBool(t)) << t;
    for (const char* t : {"false", "False", " fAlSe"}) EXPECT_FALSE(Utility::ToBool(t)) << t;
    // Text of the wrong form raises FormatError, the empty string included, while a null pointer
    // raises ArgumentError, so callers can tell the two apart.
    for (const char* t : {"", "1", "0", "yes", "tru", "true1", "-"}) EXPECT_THROW(Utility::ToBool(t), FormatError) << t;
    EXPECT_THROW(Utility::ToBool(static_cast<const char*>(nullptr)), ArgumentError);
}

// The fraction is cut towards zero, not rounded: 7.99 gives 7 and -3.7 gives -3, not -4. A lone
// minus sign, an empty string and null read as 0, where ToBool throws.
TEST(UtilityTest, WholeNumbersCutTheFractionAndReadBlanksAsZero) {
    struct Case {
        const char* text;
        int64_t value;
    };
    for (Case c : {Case{"7", 7},
                   {"7.99", 7},
                   {"12.9", 12},
                   {"-3.7", -3},
                   {" 42 ", 42},
                   {"+5", 5},
                   {"-", 0},
                   {"", 0},
                   {"2147483647", 2147483647},
                   {"-2147483648", -2147483648LL}}) {
        EXPECT_EQ(Utility::ToInt(std::string(c.text)), c.value) << c.text;
        EXPECT_EQ(Utility::ToLong(std::string(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(Utility::ToInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Utility::ToLong("9000000000"), 9000000000LL);
    // The lowest value has a magnitude one above INT64_MAX, so reading the digits as a positive
    // int64_t and negating afterwards would overflow.
    EXPECT_EQ(Utility::ToLong("-9223372036854775808"), INT64_MIN);
    // Thousands commas, exponents, a missing whole part, a blank after the sign and hexadecimal
    // are errors here; the real-number readers accept the first three.
    for (const char* bad : {"1,000", "abc", "1e3", "--1", ".5", "- 1", "0x10"}) {
        EXPECT_THROW(Utility::ToInt(bad), FormatError) << bad;
        EXPECT_THROW(Utility::ToLong(bad), FormatError) << bad;
    }
    EXPECT_THROW(Utility::ToInt("2147483648"), FormatError);
    EXPECT_THROW(Utility::ToLong("9223372036854775808"), FormatError);
}

TEST(UtilityTest, RealNumbersUseTheInvariantFormWithThousandsAndExponent) {
    EXPECT_FLOAT_EQ(Utility::ToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(Utility::ToFloat("-"), 0.0f);
    EXPECT_FLOAT_EQ(Utility::ToFloat(""), 0.0f);
    EXPECT_FLOAT_EQ(Utility::ToFloat("1,000.5"), 1000.5f);
    EXPECT_DOUBLE_EQ(Utility::ToDouble(" -1.5e3 "), -1500.0);
    EXPECT_DOUBLE_EQ(Utility::ToDouble(".25"), 0.25);
    for (const char* bad : {"1,5.0.1", "abc", "1e", "1.2.3", ",5", "2,5 kg"})
        EXPECT_THROW(Utility::ToDouble(bad), FormatError) << bad;
}

TEST(UtilityTest, ListsAndVectors) {
    // An empty piece between separators is kept as an empty entry, so positions in the list stay
    // as written.
    EXPECT_EQ(Utility::ToListString("a;;b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(Utility::ToListString("-").empty());
    EXPECT_TRUE(Utility::ToListString(static_cast<const char*>(nullptr)).empty());
    // Components are separated by colons and the brackets may be left out. Two components, or one
    // that is not a number, raise FormatError.
    nudge::Vec3 v = Utility::ToVector3("(1:2.5:-3)");
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.5f);
    EXPECT_FLOAT_EQ(v.z, -3.0f);
    EXPECT_FLOAT_EQ(Utility::ToVector3("4:5:6").z, 6.0f);
    EXPECT_FLOAT_EQ(Utility::ToVector3("-").x, 0.0f);
    EXPECT_THROW(Utility::ToVector3("(1:2)"), FormatError);
    EXPECT_THROW(Utility::ToVector3("(1:x:2)"), FormatError);
}

TEST(UtilityTest, DictionaryTextRoundTripsAndDropsMalformedPieces) {
    // Pieces that do not hold exactly one equals sign are dropped without an error: the empty
    // piece, c, and d=e=f. The piece g= has one, so it stays with an empty value.
    monetization::TextDictionary d = Utility::StringToDictionary("a=1;;b=2;c;d=e=f;g=");
    EXPECT_EQ(d, (monetization::TextDictionary{{"a", "1"}, {"b", "2"}, {"g", ""}}));
    EXPECT_EQ(Utility::DictionaryToString({{"a", "1"}, {"b", "2"}}), "a=1;b=2");
    EXPECT_TRUE(Utility::StringToDictionary("").empty());
    // A repeated key is an error when text is read, yet the merge below keeps the target's value
    // and skips the new one.
    EXPECT_THROW(Utility::StringToDictionary("a=1;a=2"), ArgumentError);

    monetization::TextDictionary source{{"a", "kept"}};
    Utility::AddDictionaryElementInDictionary(source, monetization::TextDictionary{{"a", "new"}, {"b", "2"}});
    EXPECT_EQ(source, (monetization::TextDictionary{{"a", "kept"}, {"b", "2"}}));
    EXPECT_EQ(Utility::GetValue(source, std::string("b")), "2");
    EXPECT_EQ(Utility::GetValue(source, std::string("zz")), "");
}

// The step to the next suffix comes at 900, not 1000: 899.5 stays plain and 900 / 1000 gives 0.9k.
// 999999 is 999.999 thousand, still at least 900, so it is divided again and 0.999999 is cut to
// 0.9M. The negative -5000 comes back without a suffix.
TEST(UtilityTest, MetricNotationCutsToOneDecimalPerThousand) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{512, "512"},
                   {899.5f, "899.5"},
                   {899, "899"},
                   {900, "0.9k"},
                   {1000, "1k"},
                   {1550, "1.5k"},
                   {999999, "0.9M"},
                   {1e6f, "1M"},
                   {2500000, "2.5M"},
                   {3e9f, "3B"},
                   {4e12f, "4T"},
                   {5e15f, "5aa"},
                   {-5000, "-5000"},
                   {0, "0"}}) {
        EXPECT_EQ(Utility::ConvertToMetricPrefixNotation(c.value), c.text) << c.value;
    }
    // Infinity divided by 1000 is still infinity, so no number of steps would bring it under the
    // limit.
    EXPECT_THROW(Utility::ConvertToMetricPrefixNotation(std::numeric_limits<float>::infinity()), ArgumentError);
}

TEST(UtilityTest, RandomPickNeverReturnsAnExcludedValueOrTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Utility::GetRandomValueExceptArray(0, 3, {1}));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    // Excluding 0 and 1 leaves nothing to pick below the upper bound 2, and the next range is
    // reversed; both raise an error instead of returning a number.
    EXPECT_THROW(Utility::GetRandomValueExceptArray(0, 2, {0, 1}), ArgumentError);
    EXPECT_THROW(Utility::GetRandomValueExceptArray(3, 1, {}), ArgumentError);
}

TEST(UtilityTest, TextAndScreenHelpers) {
    EXPECT_EQ(Utility::TrimBundleVersionString(" 1.2.3 "), "123");
    EXPECT_TRUE(Utility::IsOlderIphone());
    // The default screen is 540 x 960, 9 : 16.
    EXPECT_FLOAT_EQ(Utility::ScreenRatio(), 540.0f / 960.0f);
    EXPECT_FALSE(Utility::IsUltraWide());
    EXPECT_FALSE(Utility::IsiPhoneX());
}

TEST(UtilityTest, OnlyANonLoopbackRouteThatIsUpCountsAsReachable) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    const std::string eth = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\n";
    // Differs from eth only in its flags, 0002 for 0003: the lowest bit, which marks a route as
    // up, is missing.
    const std::string down = "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\n";
    const std::string lo = "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\n";
    const std::string v6lo =
        "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n";
    const std::string v6eth =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
    // This route is on eth0 and has the lowest flag bit set, so a rule that looked only at the
    // interface name and the up bit would count it.
    const std::string v6reject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200201     eth0\n";
    EXPECT_TRUE(Utility::HasNetworkRoute(header + eth, ""));
    EXPECT_FALSE(Utility::HasNetworkRoute(header + down + lo, v6lo + v6reject));
    // One usable route in either table is enough.
    EXPECT_TRUE(Utility::HasNetworkRoute(header + lo, v6eth));
    EXPECT_FALSE(Utility::HasNetworkRoute("", ""));
    Utility::SetReachabilityOverride("off");
    EXPECT_FALSE(Utility::IsInternetAvailable());
    Utility::SetReachabilityOverride("on");
    EXPECT_TRUE(Utility::IsInternetReachable());
    Utility::SetReachabilityOverride("");
}
