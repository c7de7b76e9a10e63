#pragma once
// Short vibrations by preset, gated by the player's vibration switch and by the device's support.
// The platform plays them as rumble on a game controller or haptic device when one is present.

#include <functional>
#include <string_view>

#include "engine/device/haptics.h"

namespace game {

/// Static facade over the haptic presets.
class HapticImpact {
public:
    /// Light impact.
    static void LowHapticImpact();
    /// Medium impact (level completion; never throttled).
    static void MediumHapticImpact();
    /// Heavy impact.
    static void HeavyHapticImpact();
    /// Success pattern.
    static void SuccessImpact();
    /// Soft impact.
    static void SoftImpact();
    /// Failure pattern.
    static void FailureImpact();
    /// Warning pattern.
    static void WarningHapticImpact();

    /// Plays feedback when GlobalPrefs::Haptics() > 0 and the device supports haptics.
    static void Impact(nudge::HapticPreset feedback);

    /// Whether the device can vibrate: asked of the platform once, at the first use.
    static bool HapticsSupported();
    /// Overrides the answer (tests; a platform that learns it later).
    static void SetHapticsSupported(bool supported);
    /// Forgets the answer: the next use asks the platform again.
    static void ResetHapticsSupported();

    /// Sees every request by name, e.g. "MediumHapticImpact", also those the switch or the device
    /// silence (event log, tests of the callers).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);
};

} // namespace game
