#include "engine/prefs/storage_sync.h"

namespace nudge {

// A committed SQLite write (WAL, full sync) is on disk already.
void StorageSync::AfterCommit() {}

int StorageSync::Completed() { return 0; }

} // namespace nudge
