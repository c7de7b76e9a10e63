/*
 * Queues callbacks with the ad clock time at which they fall due and runs them from Pump. A
 * growing sequence number records the queueing order.
 */
#include "monetization/ads/sim/sim_scheduler.h"

#include <algorithm>

#include "monetization/ads/ad_clock.h"

namespace monetization {

namespace {
uint64_t& Seq() {
    static uint64_t seq = 0;
    return seq;
}
} // namespace

std::vector<SimScheduler::Task>& SimScheduler::Tasks() {
    static std::vector<Task> tasks;
    return tasks;
}

void SimScheduler::After(double seconds, std::function<void()> fn) {
    if (!fn) return;
    Tasks().push_back({AdClock::Now() + (seconds > 0.0 ? seconds : 0.0), ++Seq(), std::move(fn)});
}

void SimScheduler::Pump() {
    auto& tasks = Tasks();
    if (tasks.empty()) return;
    const double now = AdClock::Now();
    const uint64_t lastSeq = Seq();
    // Due tasks leave the queue before any runs, because a callback may call After and grow the
    // vector.
    std::vector<Task> due;
    for (size_t i = 0; i < tasks.size();) {
        if (tasks[i].due <= now && tasks[i].seq <= lastSeq) {
            due.push_back(std::move(tasks[i]));
            tasks.erase(tasks.begin() + long(i));
        } else {
            ++i;
        }
    }
    // Equal times keep their queueing order.
    std::sort(due.begin(), due.end(),
              [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Clear called from a callback does not stop the rest of this batch.
    for (Task& t : due) t.fn();
}

size_t SimScheduler::Pending() { return Tasks().size(); }

void SimScheduler::Clear() { Tasks().clear(); }

} // namespace monetization
