#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/device/haptics.h"

using namespace nudge;

namespace {

TEST(HapticsTest, WithoutADeviceCallsAreRecordedButNotDelivered) {
    Haptics::SetBackend(nullptr);
    Haptics::ClearRecord();
    // The test machine has no game controller.
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::Success);
    ASSERT_EQ(Haptics::Record().size(), 2u);
    EXPECT_EQ(Haptics::Record()[0].preset, HapticPreset::MediumImpact);
    EXPECT_FALSE(Haptics::Record()[0].delivered);
    EXPECT_EQ(Haptics::Record()[1].preset, HapticPreset::Success);
    Haptics::Shutdown();
}

TEST(HapticsTest, ABackendReceivesEachPresetsPulse) {
    Engine engine; // for the clock
    std::vector<HapticPulse> pulses;
    Haptics::SetBackend([&](const HapticPulse& p) {
        pulses.push_back(p);
        return true;
    });
    Haptics::ClearRecord();
    EXPECT_TRUE(Haptics::IsSupported());
    engine.RunFrames(3, 0.1);
    const HapticPreset all[] = {HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
                                HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact};
    for (HapticPreset p : all) Haptics::Play(p);
    ASSERT_EQ(pulses.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        HapticPulse want = Haptics::PulseOf(all[i]);
        EXPECT_EQ(pulses[i].durationMs, want.durationMs) << HapticPresetName(all[i]);
        EXPECT_GT(pulses[i].durationMs, 0) << HapticPresetName(all[i]);
        EXPECT_TRUE(Haptics::Record()[i].delivered);
        EXPECT_NEAR(Haptics::Record()[i].realTime, 0.3, 1e-9);
    }
    // Impacts grow in strength from light to heavy.
    auto strength = [](HapticPreset p) { return Haptics::PulseOf(p).lowFrequency + Haptics::PulseOf(p).highFrequency; };
    EXPECT_LT(strength(HapticPreset::LightImpact), strength(HapticPreset::MediumImpact));
    EXPECT_LT(strength(HapticPreset::MediumImpact), strength(HapticPreset::HeavyImpact));
    EXPECT_STREQ(HapticPresetName(HapticPreset::RigidImpact), "RigidImpact");

    Haptics::SetBackend([](const HapticPulse&) { return false; });
    Haptics::Play(HapticPreset::HeavyImpact);
    EXPECT_FALSE(Haptics::Record().back().delivered) << "a failed rumble is recorded as such";
    Haptics::SetBackend(nullptr);
}

} // namespace

namespace {

TEST(HapticsTest, SurvivesSdlQuitBetweenCalls) {
    Haptics::SetBackend(nullptr);
    EXPECT_FALSE(Haptics::IsSupported());
    SDL_Quit(); // as the application host does at exit
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::Play(HapticPreset::Warning);
    Haptics::Shutdown();
    Haptics::Shutdown();
    EXPECT_FALSE(Haptics::Record().back().delivered);
}

} // namespace
