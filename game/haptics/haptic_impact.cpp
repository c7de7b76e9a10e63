/*
 * Sends named vibration requests to the device. Each named method first reports its name to the
 * recorder, then passes its preset to Impact, which checks the player's preference and the cached
 * device support before playing.
 */
#include "game/haptics/haptic_impact.h"

#include <optional>

#include "tools/global_prefs/global_prefs.h"

namespace game {

namespace {
// A function-local static is built at first use, so the recorder is ready however early the first
// request comes.
HapticImpact::Recorder& CurrentRecorder() {
    static HapticImpact::Recorder recorder;
    return recorder;
}
void Record(std::string_view call) {
    // An empty std::function tests false, so nothing is called while no recorder is set.
    if (const auto& r = CurrentRecorder()) r(call);
}
std::optional<bool>& Supported() {
    static std::optional<bool> supported;
    return supported;
}
} // namespace

void HapticImpact::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

bool HapticImpact::HapticsSupported() {
    // Empty means not asked yet; a stored false is an answer too and is not asked for again.
    if (!Supported()) Supported() = nudge::Haptics::IsSupported();
    return *Supported();
}

void HapticImpact::SetHapticsSupported(bool supported) { Supported() = supported; }

void HapticImpact::ResetHapticsSupported() { Supported().reset(); }

void HapticImpact::Impact(nudge::HapticPreset feedback) {
    // The preference is tested first, so while it is off the platform is not queried. A direct
    // call to Impact reaches no recorder.
    if (vandrel::tools::GlobalPrefs::Haptics() > 0 && HapticsSupported()) nudge::Haptics::Play(feedback);
}

void HapticImpact::LowHapticImpact() {
    Record("LowHapticImpact");
    Impact(nudge::HapticPreset::LightImpact);
}
void HapticImpact::MediumHapticImpact() {
    Record("MediumHapticImpact");
    Impact(nudge::HapticPreset::MediumImpact);
}
void HapticImpact::HeavyHapticImpact() {
    Record("HeavyHapticImpact");
    Impact(nudge::HapticPreset::HeavyImpact);
}
void HapticImpact::SuccessImpact() {
    Record("SuccessImpact");
    Impact(nudge::HapticPreset::Success);
}
void HapticImpact::SoftImpact() {
    Record("SoftImpact");
    Impact(nudge::HapticPreset::SoftImpact);
}
void HapticImpact::FailureImpact() {
    Record("FailureImpact");
    Impact(nudge::HapticPreset::Failure);
}
void HapticImpact::WarningHapticImpact() {
    Record("WarningHapticImpact");
    Impact(nudge::HapticPreset::Warning);
}

} // namespace game
