// The remote configuration record before any load: the values the game runs on offline.
#include <gtest/gtest.h>

#include "monetization/config/remote_config.h"

using monetization::RemoteConfig;

// Checks the static record against one list of expected values twice, first untouched and then
// after some fields were changed and reset.
TEST(RemoteConfigTest, InitialValuesAndReset) {
    auto expectInitial = [] {
        EXPECT_EQ(RemoteConfig::ab_test_group, "local_default");
        EXPECT_EQ(RemoteConfig::interstitialAdDelay, 30);
        EXPECT_EQ(RemoteConfig::interstitialQuickAdDelay, 30);
        EXPECT_EQ(RemoteConfig::adStartLevel, 0);
        EXPECT_FALSE(RemoteConfig::enableAppOpen);
        EXPECT_FALSE(RemoteConfig::enableNoInternet);
        EXPECT_EQ(RemoteConfig::rateUsStartLevel, 5);
        EXPECT_EQ(RemoteConfig::rateUsInterval, 5);
        EXPECT_FALSE(RemoteConfig::enableCollapsibleBanner);
        EXPECT_TRUE(RemoteConfig::enableToolSelection);
        EXPECT_TRUE(RemoteConfig::isFirstTimeGameplay);
        EXPECT_TRUE(RemoteConfig::enableLevelStartScreen);
        EXPECT_FALSE(RemoteConfig::goDirectlyToLevelSelection);
        EXPECT_FALSE(RemoteConfig::enableFadeOnTransition);
    };
    // Nothing is reset before this check, so it relies on tests run earlier in the same process to
    // restore the record, as LoaderTest and LoadingFlow do in TearDown.
    expectInitial();
    // Text, number and switch fields are all moved off their initial values, so a reset that
    // missed one of these would show.
    RemoteConfig::ab_test_group = "b";
    RemoteConfig::interstitialAdDelay = 45;
    RemoteConfig::enableFadeOnTransition = true;
    RemoteConfig::isFirstTimeGameplay = false;
    RemoteConfig::rateUsInterval = 0;
    RemoteConfig::ResetToInitialValues();
    expectInitial();
}
