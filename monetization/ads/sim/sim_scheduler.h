#pragma once
// The simulated ad SDKs' timer queue: answers due at a time of the ad clock run when the host
// pumps it, once per frame on the main thread (tests pump it themselves).

#include <cstdint>
#include <functional>
#include <vector>

namespace monetization {

class SimScheduler {
public:
    /// Runs fn once the ad clock reaches now + seconds (at the earliest in the next pump).
    static void After(double seconds, std::function<void()> fn);
    /// Runs fn in the next pump (the SDK's "next main-thread update").
    static void NextUpdate(std::function<void()> fn) { After(0.0, std::move(fn)); }
    /// Runs every answer that is due, in time order; answers queued meanwhile wait for the next pump.
    static void Pump();
    /// Number of answers still waiting.
    static size_t Pending();
    /// Drops every waiting answer (tests, process teardown).
    static void Clear();

private:
    struct Task {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    static std::vector<Task>& Tasks();
};

/// A simulated SDK callback list: handlers added and removed by id, raised in order.
template <typename... Args>
class SimEvent {
public:
    using Fn = std::function<void(Args...)>;
    int Add(Fn fn) {
        m_entries.push_back({++m_next, std::move(fn)});
        return m_next;
    }
    void Remove(int id) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].id == id) {
                m_entries.erase(m_entries.begin() + long(i));
                return;
            }
    }
    void Raise(Args... args) const {
        const std::vector<Entry> copy = m_entries; // handlers may add or remove handlers
        for (const Entry& e : copy)
            if (e.fn) e.fn(args...);
    }
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> m_entries;
    int m_next = 0;
};

} // namespace monetization
