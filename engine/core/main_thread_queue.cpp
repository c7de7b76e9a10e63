/*
 * Collects calls from other threads in one mutex-guarded vector, which the main thread takes over
 * whole and runs.
 */
#include "engine/core/main_thread_queue.h"

#include <utility>

namespace nudge {

// Never destroyed: worker threads may still post while the process exits.
std::mutex& MainThreadQueue::Mutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<std::function<void()>>& MainThreadQueue::Calls() {
    static auto* calls = new std::vector<std::function<void()>>;
    return *calls;
}

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(Mutex());
    Calls().push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // Swapping the batch out lets the calls run with the mutex released, so a call may itself
        // Post without deadlocking; what it posts lands in the emptied shared vector.
        now.swap(Calls());
    }
    for (auto& fn : now) fn();
    return int(now.size());
}

size_t MainThreadQueue::Pending() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Calls().size();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Calls().clear();
}

} // namespace nudge
