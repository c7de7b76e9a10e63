#pragma once
// Short vibrations by preset, played as rumble (a strength and a length per preset) on the first
// haptic device that can rumble, else on the first game controller that can. With no such device
// haptics are unsupported: calls do nothing, but every call is kept in the record (tests and
// headless runs read it).

#include <cstdint>
#include <functional>
#include <vector>

namespace nudge {

/// The vibration patterns the game asks for.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

/// Name of a preset ("Selection", "MediumImpact", ...).
const char* HapticPresetName(HapticPreset preset);

/// One rumble: strengths of the low- and high-frequency motors (0..1) and the length.
struct HapticPulse {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    int durationMs = 0;
};

class Haptics {
public:
    struct Entry {
        HapticPreset preset;
        bool delivered;  ///< false when haptics were unsupported (nothing vibrated)
        double realTime; ///< Time::RealTime() of the call
    };

    /// The rumble a preset plays.
    static HapticPulse PulseOf(HapticPreset preset);
    /// True when a device can vibrate now (a controller with rumble, or an installed backend).
    /// The first call looks for controllers; Refresh looks again (after a controller was plugged in).
    static bool IsSupported();
    static void Refresh();
    /// Plays the preset when supported; always recorded.
    static void Play(HapticPreset preset);

    /// Replaces the device: the backend plays a pulse and returns false when it could not. While
    /// one is installed haptics count as supported. An empty function restores the controller rumble.
    using Backend = std::function<bool(const HapticPulse&)>;
    static void SetBackend(Backend backend);

    static const std::vector<Entry>& Record();
    static void ClearRecord();
    /// Closes the controller (call before SDL_Quit).
    static void Shutdown();
};

} // namespace nudge
