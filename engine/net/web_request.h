#pragma once
// Plain HTTP(S) requests that run off the frame and answer on the main thread, so a slow or
// unreachable server never holds up a frame: libcurl on worker threads on the desktop, the
// browser's fetch in a page (which reaches other origins only where they allow it, CORS).

#include <cstdint>
#include <functional>
#include <string>

namespace nudge {

/// How a request ended.
enum class WebResultKind : int {
    Ok = 0,        ///< the server answered with a status below 400
    HttpError = 1, ///< the server answered with a status of 400 or more
    Timeout = 2,   ///< no complete answer within the time-out
    Refused = 3,   ///< nothing listens at the address (connection refused)
    Failed = 4,    ///< any other failure (bad address, name not found, TLS, aborted)
};

/// One finished request.
struct WebResult {
    WebResultKind kind = WebResultKind::Failed;
    long status = 0;        ///< HTTP status (0 when no answer came)
    std::string body;       ///< the answer's body (also for HTTP errors)
    std::string retryAfter; ///< the Retry-After header of the answer, "" when absent
    std::string error;      ///< the cause in words when kind is not Ok, e.g. "HTTP 500"
    bool Ok() const { return kind == WebResultKind::Ok; }
};

/// GET and POST requests on worker threads (in a page: the browser's own requests). The continuation runs on the main thread through
/// MainThreadQueue (at the start of a frame). Requests still running at exit are aborted.
class WebRequest {
public:
    using Callback = std::function<void(const WebResult&)>;
    /// Starts a GET of url with a total time-out in milliseconds (at least 1). Bodies are cut at
    /// maxBodyBytes (the request then fails). Returns at once.
    static void Get(const std::string& url, int64_t timeoutMs, Callback done, size_t maxBodyBytes = 1 << 20);
    /// POSTs body (of contentType) to url, as Get answers.
    static void Post(const std::string& url, const std::string& body, const std::string& contentType, int64_t timeoutMs,
                     Callback done, size_t maxBodyBytes = 1 << 20);
    /// The same as Get, answered on the calling thread (tools and tests; not in a page).
    static WebResult GetBlocking(const std::string& url, int64_t timeoutMs, size_t maxBodyBytes = 1 << 20);
    /// Number of requests still running.
    static int Running();
    /// Waits until no request is running (each still ends by its time-out). For headless runs,
    /// whose clock runs ahead of the wall clock: an answer then lands in a fixed frame. A page
    /// cannot wait: there it returns at once.
    static void WaitUntilIdle();
    /// Aborts every running request and waits for their threads (their continuations are still
    /// posted, as failures).
    static void AbortAll();
};

} // namespace nudge
