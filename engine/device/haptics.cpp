/*
 * Turns haptic presets into short rumble pulses on one output: a custom backend if set, else an
 * SDL haptic device, else a game controller. Play calls IsSupported, which scans for a device on
 * first use, then sends the pulse and records whether it was delivered. The scan result is kept
 * until Refresh, Shutdown or the loss of an SDL subsystem. The shared State has no lock, and its
 * started flags note which subsystems were started here, so that Shutdown quits only those.
 */
#include "engine/device/haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

constexpr size_t kRecordCapacity = 10000; // the oldest half goes when full

struct State {
    bool scanned = false;
    bool subsystemStarted = false;
    bool hapticStarted = false;
    SDL_Haptic* haptic = nullptr; // a rumble device (preferred: strength and length per pulse)
    SDL_GameController* controller = nullptr;
    Haptics::Backend backend;
    std::vector<Haptics::Entry> record;
};

State& S() {
    static State s;
    return s;
}

// Releases the haptic device as well as the controller. Both pointers end up null even when SDL
// has already freed the devices, so a second call does nothing.
void CloseController() {
    State& s = S();
    // After SDL_Quit the devices are already freed.
    if (s.haptic && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(s.haptic);
    s.haptic = nullptr;
    if (s.controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
}

// The first haptic device (a joystick's or a stand-alone one) that can play simple rumble.
bool OpenRumbleDevice() {
    State& s = S();
    // SDL counts subsystem starts; the flag keeps repeated scans to a single start, matched by the
    // single quit in Shutdown.
    if (!s.hapticStarted) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        s.hapticStarted = true;
    }
    for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // SDL needs the rumble initialised before SDL_HapticRumblePlay can work. A device that
        // fails either step is closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.haptic = h;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("haptics: rumble on the haptic device \"") + (name ? name : "?") + "\"");
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

void Scan() {
    State& s = S();
    // Set before the search, so a scan that finds nothing still counts and Play does not probe the
    // hardware on every pulse.
    s.scanned = true;
    CloseController();
    if (OpenRumbleDevice()) return;
    if (!s.subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        s.subsystemStarted = true;
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        // Only a controller that can rumble is kept open; the others are closed again at once.
        if (SDL_GameControllerHasRumble(c)) {
            s.controller = c;
            Log::Info(std::string("haptics: rumble on \"") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") + "\"");
            return;
        }
        SDL_GameControllerClose(c);
    }
}

// Scales 0..1 to SDL's 16-bit motor range. Adding 0.5 rounds to nearest: 0.25 gives 16384, and 1
// gives 65535.5, which truncates to 65535 without overflowing.
Uint16 Motor(float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }

} // namespace

// A value outside the enum gives "?". A new preset needs a case both here and in PulseOf.
const char* HapticPresetName(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    return "?";
}

HapticPulse Haptics::PulseOf(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection: return {0.0f, 0.25f, 15};
        case HapticPreset::Success: return {0.3f, 0.6f, 60};
        case HapticPreset::Warning: return {0.5f, 0.5f, 90};
        case HapticPreset::Failure: return {0.8f, 0.4f, 140};
        case HapticPreset::LightImpact: return {0.15f, 0.35f, 25};
        case HapticPreset::MediumImpact: return {0.35f, 0.55f, 35};
        case HapticPreset::HeavyImpact: return {0.7f, 0.8f, 50};
        case HapticPreset::RigidImpact: return {0.2f, 0.9f, 20};
        case HapticPreset::SoftImpact: return {0.45f, 0.15f, 45};
    }
    return {};
}

bool Haptics::IsSupported() {
    State& s = S();
    // A custom backend counts as support by itself, so no SDL device is opened for it.
    if (s.backend) return true;
    // Started here but no longer running in SDL means the handles point to freed devices. They are
    // dropped without closing, and the cleared flags let Scan start the subsystems again.
    if ((s.subsystemStarted && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) ||
        (s.hapticStarted && !SDL_WasInit(SDL_INIT_HAPTIC))) {
        // SDL_Quit ran (it closed our controller): start over on the next scan.
        s.controller = nullptr;
        s.haptic = nullptr;
        s.subsystemStarted = false;
        s.hapticStarted = false;
        s.scanned = false;
    }
    if (!s.scanned) Scan();
    return s.haptic != nullptr || s.controller != nullptr;
}

// Scans even if a scan was already done, which finds devices plugged in since; the device held so
// far is closed first. With a backend set it does nothing.
void Haptics::Refresh() {
    if (!S().backend) Scan();
}

void Haptics::Play(HapticPreset preset) {
    State& s = S();
    bool delivered = false;
    // This call must come before the handles are read, as it may open or drop them. When it
    // returns true with neither backend nor haptic device, the controller is non-null.
    if (IsSupported()) {
        HapticPulse p = PulseOf(preset);
        if (s.backend) {
            delivered = s.backend(p);
        } else if (s.haptic) {
            // Simple rumble takes a single strength, so the stronger motor value is used: Failure,
            // with 0.8 and 0.4, plays at 0.8.
            const float strength = std::max(p.lowFrequency, p.highFrequency);
            delivered = SDL_HapticRumblePlay(s.haptic, std::clamp(strength, 0.0f, 1.0f), Uint32(p.durationMs)) == 0;
        } else {
            delivered = SDL_GameControllerRumble(s.controller, Motor(p.lowFrequency), Motor(p.highFrequency),
                                                 Uint32(p.durationMs)) == 0;
        }
    }
    // At 10000 entries the oldest 5000 go in one move, so the costly shift happens once per 5000
    // pulses rather than on each one.
    if (s.record.size() >= kRecordCapacity) s.record.erase(s.record.begin(), s.record.begin() + kRecordCapacity / 2);
    s.record.push_back({preset, delivered, Time::RealTime()});
}

// An empty function hands playback back to the SDL devices.
void Haptics::SetBackend(Backend backend) { S().backend = std::move(backend); }

const std::vector<Haptics::Entry>& Haptics::Record() { return S().record; }

void Haptics::ClearRecord() { S().record.clear(); }

// Devices are closed before their subsystems quit, and the SDL_WasInit checks skip whatever
// SDL_Quit has already ended. With the flags cleared, a later Play or IsSupported without a
// backend scans afresh.
void Haptics::Shutdown() {
    State& s = S();
    CloseController();
    if (s.subsystemStarted && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (s.hapticStarted && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.subsystemStarted = false;
    s.hapticStarted = false;
    s.scanned = false;
}

} // namespace nudge
