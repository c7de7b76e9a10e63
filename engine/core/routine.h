#pragma once
// Timed routines: coroutines run by the frame loop. A routine is a member function returning
// Routine that co_awaits one of the waits below, e.g.
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace nudge {

using RoutineId = uint64_t;
using InvokeId = uint64_t;

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Routine };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    RoutineId child = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        // A routine awaited by another starts as a child of its awaiter.
        Routine* pendingChild = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return bool(m_handle); }

    // Awaiting a routine runs it as a child and resumes the awaiter when it ends.
    bool await_ready() const noexcept { return !m_handle; }
    void await_suspend(Handle awaiter) noexcept {
        awaiter.promise().wait = {WaitKind::Routine, 0.0, {}, 0};
        awaiter.promise().pendingChild = this;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resume in the next frame, after the behaviours' updates.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}, 0}}; }
/// Resume at the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}, 0}}; }
/// Resume after seconds of game time (scaled by the global time scale).
detail::WaitAwaiter WaitSeconds(double seconds);
/// Resume after seconds of real time (unaffected by the time scale).
detail::WaitAwaiter WaitRealSeconds(double seconds);
/// Resume in the first frame in which the condition holds (checked once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Until, 0.0, std::move(condition), 0}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

} // namespace nudge
