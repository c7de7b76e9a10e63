#pragma once
// Short vibrations by preset, gated by the player's vibration switch. Until the haptics side is
// built the operations only report each call to the recorder.

#include <functional>
#include <string_view>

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

    /// Sees every call by name, e.g. "MediumHapticImpact" (tests, event log).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);
};

} // namespace game
