#pragma once
// Makes committed writes to the player's files durable where that takes a step of its own. On the
// desktop a committed SQLite write is already on disk; in a page the files live in memory and are
// copied to the browser's IndexedDB shortly after each commit (scripts/web mounts that storage).

namespace nudge {

class StorageSync {
public:
    /// Call after a write to a file of the data folder has committed; cheap, and coalesced.
    static void AfterCommit();
    /// Copies that finished since the page opened (0 on the desktop, where none is needed).
    static int Completed();
};

} // namespace nudge
