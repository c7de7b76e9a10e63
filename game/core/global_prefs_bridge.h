#pragma once
// Where the game reaches the player's stored progress and settings (GlobalPrefs of the tool
// library). While the tool library is not in the tree, a same-named stand-in over the engine's
// preference store with the same keys and defaults is used.

#if __has_include("tools/global_prefs/global_prefs.h")
#include "tools/global_prefs/global_prefs.h"
#elif __has_include("tools/global_prefs.h")
#include "tools/global_prefs.h"
#else
#include "engine/prefs/prefs.h"

namespace vandrel::tools {

/// Stand-in for the tool library's GlobalPrefs: reads and writes the store on every use.
class GlobalPrefs {
public:
    /// The level being played or about to be played, 0-based.
    static int CurrentLevel() { return nudge::Prefs::GetInt("CurrentLevel", 0); }
    static void SetCurrentLevel(int v) { nudge::Prefs::SetInt("CurrentLevel", v); }
    /// Levels completed or skipped in sequence; also the 0-based frontier level.
    static int CompletedLevels() { return nudge::Prefs::GetInt("CompletedLevels", 0); }
    static void SetCompletedLevels(int v) { nudge::Prefs::SetInt("CompletedLevels", v); }
    /// Sound effects switch: 1 on, 0 off.
    static int Sound() { return nudge::Prefs::GetInt("SoundState", 1); }
    static void SetSound(int v) { nudge::Prefs::SetInt("SoundState", v); }
    /// Music switch: 1 on, 0 off.
    static int Music() { return nudge::Prefs::GetInt("MusicState", 1); }
    static void SetMusic(int v) { nudge::Prefs::SetInt("MusicState", v); }
    /// Vibration switch: 1 on, 0 off.
    static int Haptics() { return nudge::Prefs::GetInt("HapticsState", 1); }
    static void SetHaptics(int v) { nudge::Prefs::SetInt("HapticsState", v); }
    /// Rate-prompt state: 7 once rated with the fourth star or later.
    static int Rated() { return nudge::Prefs::GetInt("GameRated", 0); }
    static void SetRated(int v) { nudge::Prefs::SetInt("GameRated", v); }
    /// 0-based level from which the next rate prompt may appear.
    static int RateLevel() { return nudge::Prefs::GetInt("ShowRateUsLevel", 0); }
    static void SetRateLevel(int v) { nudge::Prefs::SetInt("ShowRateUsLevel", v); }
};

} // namespace vandrel::tools
#endif
