#pragma once
// The player's progress and settings between runs: typed int properties over the preference
// store. Every read and write goes to the store at once; nothing is cached here.

#include <ctime>

#include "engine/prefs/prefs.h"

namespace vandrel::tools {

/// Static facade of the stored progress and settings. Main thread only.
///
/// Each property Foo reads with `GlobalPrefs::Foo()` (the stored int, or the default when the
/// key is absent) and writes with `GlobalPrefs::SetFoo(int)` (stored at once, no save step).
class GlobalPrefs {
public:
    // --- keys of the store ---------------------------------------------------------------
    static constexpr const char* Currency = "Currency";
    static constexpr const char* Level = "CurrentLevel";
    static constexpr const char* Completed = "CompletedLevels";
    static constexpr const char* Placement = "AdPlacement";
    static constexpr const char* GameRated = "GameRated";
    static constexpr const char* ShowRateUsLevel = "ShowRateUsLevel";
    /// Reserved: no property and no code reads or writes this key.
    static constexpr const char* breakForceValue = "BreakForceValue";
    static constexpr const char* SoundState = "SoundState";
    static constexpr const char* MusicState = "MusicState";
    static constexpr const char* HapticsState = "HapticsState";
    static constexpr const char* installYear = "InstallYear";
    static constexpr const char* installDay = "InstallDay";

    // --- properties ----------------------------------------------------------------------
    /// Currency amount (default 0). Nothing in the game uses it.
    static int CurrencyAmount() { return Read(Currency, 0); }
    static void SetCurrencyAmount(int value) { Write(Currency, value); }

    /// Highest level number a read gives: a stored value beyond it (a damaged or edited store)
    /// reads as this, and a negative one as 0, so "+ 1" on a read value never overflows.
    static constexpr int kMaxLevel = 1000000;

    /// The level being played or about to be played, 0-based (shown to the player as value + 1).
    static int CurrentLevel() { return ReadLevel(Level); }
    static void SetCurrentLevel(int value) { Write(Level, value); }

    /// Levels completed or skipped in sequence; also the 0-based first level not yet completed.
    /// Never decreases; only completing or skipping a level changes it, through
    /// RaiseCompletedLevels. SetCompletedLevels replaces it (developer start levels, tests).
    static int CompletedLevels() { return ReadLevel(Completed); }
    static void SetCompletedLevels(int value) { Write(Completed, value); }
    /// Stores value unless the store holds more (a larger value read as kMaxLevel, or one that
    /// another copy of the game wrote meanwhile), so progress is never lost.
    static void RaiseCompletedLevels(int value) { nudge::Prefs::RaiseInt(Completed, value); }

    /// Year of first install; the current local year while nothing is stored.
    static int InstallYear() { return Read(installYear, LocalNow().tm_year + 1900); }
    static void SetInstallYear(int value) { Write(installYear, value); }

    /// Day of the year of first install (1-366); the current local day while nothing is stored.
    static int InstallDay() { return Read(installDay, LocalNow().tm_yday + 1); }
    static void SetInstallDay(int value) { Write(installDay, value); }

    /// Sound effects switch: 1 on (default), 0 off.
    static int Sound() { return Read(SoundState, 1); }
    static void SetSound(int value) { Write(SoundState, value); }

    /// Music switch: 1 on (default), 0 off.
    static int Music() { return Read(MusicState, 1); }
    static void SetMusic(int value) { Write(MusicState, value); }

    /// Vibration switch: 1 on (default), 0 off.
    static int Haptics() { return Read(HapticsState, 1); }
    static void SetHaptics(int value) { Write(HapticsState, value); }

    /// Ad placement (default -1). Nothing in the game uses it.
    static int AdPlacement() { return Read(Placement, -1); }
    static void SetAdPlacement(int value) { Write(Placement, value); }

    /// Rate-prompt state (default 0): 7 once the player rated with the fourth star or a later
    /// one; the prompt is suppressed while the value is above 1.
    static int Rated() { return Read(GameRated, 0); }
    static void SetRated(int value) { Write(GameRated, value); }

    /// 0-based level from which the next rate prompt may appear (default 0).
    static int RateLevel() { return ReadLevel(ShowRateUsLevel); }
    static void SetRateLevel(int value) { Write(ShowRateUsLevel, value); }

private:
    static int Read(const char* key, int defaultValue) { return nudge::Prefs::GetInt(key, defaultValue); }
    static int ReadLevel(const char* key) {
        int v = Read(key, 0);
        return v < 0 ? 0 : v > kMaxLevel ? kMaxLevel : v;
    }
    static void Write(const char* key, int value) { nudge::Prefs::SetInt(key, value); }
    static std::tm LocalNow() {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return tm;
    }
};

} // namespace vandrel::tools
