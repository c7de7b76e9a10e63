// The simulation profile: defaults, top-level formats for both SDKs, SDK overrides, and errors
// that name the file and the place; the shipped profiles read cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "monetization/ads/ad_simulation_setup.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/sim/sim_profile.h"

namespace {

using monetization::SimProfile;
using nlohmann::json;

// Checks how a JSON ad profile becomes SimProfile settings, from parsed text through to the
// process-wide current profile. FromJson fills a profile passed in by the caller and reports
// failure through its return value and an error text, so these tests need no files. The last test
// goes through LoadFile and AdSimulationSetup::Apply with the profiles in content/ads, and Apply
// changes what SimProfile::Current returns. That state is shared, so the test resets it at the
// end.
TEST(SimProfileTest, TopLevelFormatsApplyToBothSdksAndSdkObjectsOverride) {
    SimProfile p;
    std::string error;
    ASSERT_TRUE(SimProfile::FromJson(json::parse(R"({"kind": "adProfile", "interstitial": {"fillRate": 0.25},
        "max": {"interstitial": {"loadSeconds": 9}, "initSuccess": false}, "consent": {"status": "Required"},
        "viewerClosesAfter": null, "seed": 3})"),
                                     "p.json", p, error))
        << error;
    EXPECT_DOUBLE_EQ(p.admob.interstitial.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(p.max.interstitial.fillRate, 0.25);
    // The override sets loadSeconds for one SDK only: max gets 9 and still keeps the shared
    // fillRate of 0.25, while admob stays at the default of 1.
    EXPECT_DOUBLE_EQ(p.max.interstitial.loadSeconds, 9.0);
    EXPECT_DOUBLE_EQ(p.admob.interstitial.loadSeconds, 1.0);
    EXPECT_FALSE(p.max.initSuccess);
    EXPECT_TRUE(p.admob.initSuccess);
    EXPECT_EQ(p.consent.status, "Required");
    // A JSON null is stored as a negative number, which keeps it apart from 0, a real delay that
    // the headless case below expects.
    EXPECT_LT(p.viewerClosesAfter, 0.0);
    EXPECT_EQ(p.seed, 3u);
    EXPECT_DOUBLE_EQ(p.admob.rewarded.closeAfterSeconds, 5.0);
}

TEST(SimProfileTest, BadValuesNameTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"([1])", "p.json: /: expected a JSON object"},
        {R"({"interstitial": {"fillRate": 1.5}})", "p.json: /interstitial/fillRate: expected a number from 0 to 1"},
        {R"({"max": {"rewarded": {"closes": "no"}}})", "p.json: /max/rewarded/closes: expected true or false"},
        {R"({"admob": {"speed": 1}})", "p.json: /admob/speed: unknown SDK setting"},
        {R"({"consent": {"status": "Maybe"}})", "p.json: /consent/status: expected \"Unknown\""},
        {R"({"banner": {"colour": 1}})", "p.json: /banner/colour: unknown format setting"},
        {R"({"seed": -1})", "p.json: /seed: expected a whole number"},
        {R"({"fill": 1})", "p.json: /fill: unknown setting"},
    };
    for (const Case& c : cases) {
        SimProfile p;
        std::string error;
        EXPECT_FALSE(SimProfile::FromJson(json::parse(c.text), "p.json", p, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The expected text may therefore stop early, as the consent case does after
        // the first allowed value.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(SimProfileTest, ShippedProfilesLoadAndTheSetupReportsUnknownOnes) {
    const std::string dir = std::string(NUDGE_SOURCE_DIR) + "/content/ads/";
    for (const char* name : {"reliable", "flaky", "never-closes", "consent"}) {
        std::string error;
        EXPECT_TRUE(SimProfile::LoadFile(dir + name + ".json", error)) << error;
        EXPECT_TRUE(SimProfile::IsProfileText(R"({"kind": "adProfile"})"));
    }
    monetization::AdSimulationSetup::Choice c;
    c.profile = "no-such-profile";
    std::string error;
    EXPECT_FALSE(monetization::AdSimulationSetup::Apply(c, error));
    EXPECT_NE(error.find("no-such-profile: no such ad simulation profile"), std::string::npos) << error;
    // Clears the unknown name left from the failed call, so only the fields set below apply.
    c = {};
    c.profile = dir + "flaky.json";
    c.headless = true;
    ASSERT_TRUE(monetization::AdSimulationSetup::Apply(c, error)) << error;
    // Shows that the file's own values reached the current profile, since initSuccess is true by
    // default for admob and is false here for max.
    EXPECT_FALSE(SimProfile::Current().max.initSuccess);
    EXPECT_DOUBLE_EQ(SimProfile::Current().viewerClosesAfter, 0.0) << "headless runs close ads by themselves";
    // Puts the shared profile back so that later tests in the same process do not run with the
    // flaky settings.
    SimProfile::Reset();
}

} // namespace
