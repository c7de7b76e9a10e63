#pragma once
// Hands work from other threads to the main thread: a worker posts a call, and the engine runs
// every posted call at the start of its next frame, in the order they were posted.

#include <functional>
#include <mutex>
#include <vector>

namespace nudge {

/// Process-wide queue of calls for the main thread. Post is safe from any thread; Drain runs on
/// the main thread (Engine::Frame calls it once per frame, before the behaviours' starts).
class MainThreadQueue {
public:
    /// Queues fn to run on the main thread at the start of the next frame.
    static void Post(std::function<void()> fn);
    /// Runs every call queued so far (calls posted while draining wait for the next drain).
    /// Returns how many ran.
    static int Drain();
    /// Number of calls waiting.
    static size_t Pending();
    /// Drops every waiting call without running it (tests).
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Calls();
};

} // namespace nudge
