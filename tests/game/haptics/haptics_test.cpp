// Haptic presets behind the vibration switch and the device check, and the game-time spacing of
// the throttled medium impact.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/prefs/scoped_prefs.h"
#include "game/haptics/haptic_impact.h"
#include "game/haptics/haptics_controller.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using game::HapticImpact;
using game::HapticsController;
using nudge::HapticPreset;

struct HapticsTest : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    std::vector<nudge::HapticPulse> pulses;

    void SetUp() override {
        nudge::Haptics::SetBackend([this](const nudge::HapticPulse& p) {
            pulses.push_back(p);
            // Answers that the pulse was played, as a working device would.
            return true;
        });
        nudge::Haptics::ClearRecord();
        // The support answer is kept between calls and one test sets it by hand, so it is cleared
        // here and worked out anew.
        HapticImpact::ResetHapticsSupported();
        nudge::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        nudge::Haptics::SetBackend(nullptr);
        HapticImpact::ResetHapticsSupported();
        nudge::Time::SetTimeScale(1.0f);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under 18 for
        // 0.3 s does not lose a frame.
        for (int i = 0, n = int(s * 60.0 + 0.5); i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    size_t Played() const { return nudge::Haptics::Record().size(); }
};

TEST_F(HapticsTest, SevenPresetsPlayDistinctPulses) {
    const std::pair<void (*)(), HapticPreset> ops[] = {{&HapticImpact::LowHapticImpact, HapticPreset::LightImpact},
                                                       {&HapticImpact::MediumHapticImpact, HapticPreset::MediumImpact},
                                                       {&HapticImpact::HeavyHapticImpact, HapticPreset::HeavyImpact},
                                                       {&HapticImpact::SuccessImpact, HapticPreset::Success},
                                                       {&HapticImpact::SoftImpact, HapticPreset::SoftImpact},
                                                       {&HapticImpact::FailureImpact, HapticPreset::Failure},
                                                       {&HapticImpact::WarningHapticImpact, HapticPreset::Warning}};
    std::set<std::pair<float, int>> distinct;
    for (const auto& [op, preset] : ops) {
        op();
        ASSERT_FALSE(nudge::Haptics::Record().empty());
        EXPECT_EQ(nudge::Haptics::Record().back().preset, preset);
        const nudge::HapticPulse p = nudge::Haptics::PulseOf(preset);
        // A pulse is identified by the stronger of its two frequencies and its length, so two
        // presets that match in both would shrink the set below seven.
        distinct.insert({std::max(p.lowFrequency, p.highFrequency), p.durationMs});
    }
    EXPECT_EQ(pulses.size(), 7u);
    EXPECT_EQ(distinct.size(), 7u) << "each preset has its own strength or length";
}

TEST_F(HapticsTest, SwitchOffOrNoDeviceSupportNeverVibrates) {
    vandrel::tools::GlobalPrefs::SetHaptics(0);
    HapticImpact::MediumHapticImpact(); // the completion impact included
    HapticImpact::SuccessImpact();
    EXPECT_EQ(Played(), 0u);
    vandrel::tools::GlobalPrefs::SetHaptics(1);
    HapticImpact::SetHapticsSupported(false);
    HapticImpact::MediumHapticImpact();
    EXPECT_EQ(Played(), 0u);
    HapticImpact::SetHapticsSupported(true);
    // The same call now plays with switch and support both on, which shows that the silence before
    // came from those two checks.
    HapticImpact::MediumHapticImpact();
    EXPECT_EQ(Played(), 1u);
}

TEST_F(HapticsTest, WithoutARumbleDeviceHapticsAreUnsupported) {
    nudge::Haptics::SetBackend(nullptr);
    // The test machine has no game controller or haptic device.
    EXPECT_FALSE(nudge::Haptics::IsSupported());
    // With no backend and no device, the support check itself gives the answer here, as no test
    // value has been set.
    HapticImpact::MediumHapticImpact();
    EXPECT_EQ(Played(), 0u);
    EXPECT_FALSE(HapticImpact::HapticsSupported());
}

// The clock of this test reads 0, 0.3, 0.6, 0.8 and 1.2 s at the throttled calls before the pause.
// With half a second of spacing, those at 0.6 and 1.2 s get through.
TEST_F(HapticsTest, ThrottledImpactsKeepTheirSpacingInGameTime) {
    engine.CreateObject("Haptics")->AddComponent<HapticsController>();
    HapticsController::MediumHapticImpact(); // before the first frame
    Seconds(0.3);
    HapticsController::MediumHapticImpact(); // within the first half second
    EXPECT_EQ(Played(), 0u);
    Seconds(0.3);
    HapticsController::MediumHapticImpact();
    HapticsController::MediumHapticImpact(); // the same frame: both vibrate
    EXPECT_EQ(Played(), 2u);
    Seconds(0.2);
    HapticsController::MediumHapticImpact(); // 0.2 s later: no
    EXPECT_EQ(Played(), 2u);
    Seconds(0.4);
    // Only 0.4 s have passed since the refused call, so a refusal does not restart the spacing. It
    // is measured from the last impact that played.
    HapticsController::MediumHapticImpact(); // 0.6 s after the last one: yes
    EXPECT_EQ(Played(), 3u);
    HapticImpact::MediumHapticImpact(); // never throttled
    EXPECT_EQ(Played(), 4u);

    nudge::Time::SetTimeScale(0.0001f); // pause: game time hardly moves
    // Two real seconds add only 0.0002 s of game time, so the spacing is still running when the
    // next call comes.
    Seconds(2.0);
    HapticsController::MediumHapticImpact();
    EXPECT_EQ(Played(), 4u);
    nudge::Time::SetTimeScale(1.0f);
    // 33 frames at normal speed are 0.55 s of game time, just over the spacing.
    Seconds(0.55);
    HapticsController::MediumHapticImpact();
    EXPECT_EQ(Played(), 5u);
}

} // namespace
