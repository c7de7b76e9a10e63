#pragma once
// A count of stretches of play (the game starts a new one with each level): caches of pictures and
// sounds let go of what no one holds and the current and previous stretch did not ask for.

#include <cstdint>

namespace nudge {

class AssetEpoch {
public:
    /// The stretch of play under way (0 until the first Next()).
    static uint64_t Current();
    /// Starts the next stretch.
    static void Next();
    /// Frames a cache waits after a new stretch starts before it lets go, so that what the new
    /// stretch draws or plays at once is asked for (and kept) first.
    static constexpr int kSettleFrames = 30;
    /// True when an entry last asked for in stretch lastUsed may go now.
    static bool Stale(uint64_t lastUsed) { return Current() > lastUsed + 1; }
    /// Hands the memory freed by letting go back to the system (the allocator would keep the
    /// pages between live blocks resident, and the next level's pictures fit them only in part).
    static void ReturnFreedMemory();
};

} // namespace nudge
