#include "engine/prefs/storage_sync.h"

#include <emscripten/emscripten.h>

namespace nudge {

// The page's script (web/page.js) copies the data folder to IndexedDB after the current task, so
// several commits in one frame cost one copy; a copy asked for while one runs follows it.
void StorageSync::AfterCommit() {
    EM_ASM({
        if (Module.nudgeSyncStorage) Module.nudgeSyncStorage();
    });
}

int StorageSync::Completed() {
    return EM_ASM_INT({ return Module.nudgeSyncsDone | 0; });
}

} // namespace nudge
