#pragma once
// The one place that includes the coroutine header: toolchains whose library only ships the
// experimental header get its names re-exported into std, so the rest of the code says std::.
// Defining NUDGE_EXPERIMENTAL_COROUTINE takes the experimental path even where both headers exist
// (scripts/check-libcxx does, to compile the path the web toolchain takes).

#if __has_include(<coroutine>) && !defined(NUDGE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
