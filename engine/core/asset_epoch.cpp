/*
 * Keeps one atomic, process-wide count that starts at 0 and grows by one per Next(), and trims the
 * heap under glibc.
 */
#include "engine/core/asset_epoch.h"

#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nudge {

namespace {
std::atomic<uint64_t> g_epoch{0};
} // namespace

uint64_t AssetEpoch::Current() { return g_epoch.load(std::memory_order_relaxed); }

void AssetEpoch::Next() { g_epoch.fetch_add(1, std::memory_order_relaxed); }

void AssetEpoch::ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace nudge
