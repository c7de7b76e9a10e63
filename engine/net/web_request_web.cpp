// WebRequest in a page: the browser's fetch. Answers arrive between frames and are handed to the
// frame through MainThreadQueue, as the desktop's worker threads do.

#include "engine/net/web_request.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/core/main_thread_queue.h"

namespace nudge {

namespace {

// What a request needs until its fetch ends; InFlight owns it and Finish or AbortAll takes it out.
struct Pending {
    WebRequest::Callback done;
    size_t maxBytes = 0;
    int64_t timeoutMs = 0;
    double startMs = 0;
    std::string body; // a POST body must outlive the request
};

// Requests in flight, by their fetch.
std::map<emscripten_fetch_t*, std::unique_ptr<Pending>>& InFlight() {
    static std::map<emscripten_fetch_t*, std::unique_ptr<Pending>> m;
    return m;
}

std::string HeaderValue(emscripten_fetch_t* f, const char* name) {
    size_t n = emscripten_fetch_get_response_headers_length(f);
    if (n == 0) return {};
    // One byte more than the reported length leaves room for the terminating null.
    std::string raw(n + 1, '\0');
    emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
    char** lines = emscripten_fetch_unpack_response_headers(raw.c_str());
    std::string out;
    // The unpacked array alternates names and values and ends with a null. If a header occurs
    // twice, the last value is kept.
    for (char** p = lines; p && p[0] && p[1]; p += 2)
        if (strcasecmp(p[0], name) == 0) out = p[1];
    emscripten_fetch_free_unpacked_response_headers(lines);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
}

// Common end of both fetch callbacks: copies the answer out of the fetch, classifies it, closes
// the fetch and posts the continuation.
void Finish(emscripten_fetch_t* f, bool transferOk) {
    auto& all = InFlight();
    auto it = all.find(f);
    // A fetch no longer in the map has already been finished or aborted, so its callback must not
    // be answered a second time.
    if (it == all.end()) return;
    std::unique_ptr<Pending> p = std::move(it->second);
    all.erase(it);
    WebResult r;
    r.status = long(f->status);
    if (f->numBytes > 0 && f->data) r.body.assign(f->data, size_t(f->numBytes));
    r.retryAfter = HeaderValue(f, "retry-after");
    const double elapsed = emscripten_get_now() - p->startMs;
    // The fetch loads the whole body into memory, so the limit is applied only after the download.
    // This test comes before the status, so an oversized error page is Failed rather than
    // HttpError, though r.status keeps its code.
    if (r.body.size() > p->maxBytes) {
        r.kind = WebResultKind::Failed;
        r.body.clear();
        r.error = "the answer is larger than " + std::to_string(p->maxBytes) + " bytes";
    } else if (f->status >= 400) {
        r.kind = WebResultKind::HttpError;
        r.error = "HTTP " + std::to_string(r.status);
    } else if (transferOk && f->status > 0) {
        r.kind = WebResultKind::Ok;
    } else if (double(p->timeoutMs) > 0 && elapsed >= double(p->timeoutMs) - 1.0) {
        // A time-out is inferred from the clock, with 1 ms of tolerance: for a limit of 5000 ms, a
        // failure after 4999.2 ms counts as a time-out and one after 1200 ms falls through to
        // Failed.
        r.kind = WebResultKind::Timeout;
        r.error = "timed out after " + std::to_string(p->timeoutMs) + " ms";
    } else {
        // The browser does not tell a refused connection from a blocked one (CORS) or a bad name.
        r.kind = WebResultKind::Failed;
        r.error = "no answer (network error, or the server does not allow this page's origin)";
    }
    // Closing frees the fetch and its data, so the body, status and headers have to be copied
    // before this.
    emscripten_fetch_close(f);
    MainThreadQueue::Post([r = std::move(r), done = std::move(p->done)] {
        if (done) done(r);
    });
}

void OnSuccess(emscripten_fetch_t* f) { Finish(f, true); }
void OnError(emscripten_fetch_t* f) { Finish(f, false); }

void Start(const char* method, const std::string& url, std::string body, const std::string& contentType,
           int64_t timeoutMs, WebRequest::Callback done, size_t maxBodyBytes) {
    auto p = std::make_unique<Pending>();
    p->done = std::move(done);
    p->maxBytes = maxBodyBytes;
    // Raised to at least 1, since a time-out of 0 would mean no limit to the browser.
    p->timeoutMs = timeoutMs < 1 ? 1 : timeoutMs;
    p->startMs = emscripten_get_now();
    p->body = std::move(body);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(p->timeoutMs);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    // Name and value pairs ended by a null; a GET leaves them unused.
    const char* headers[] = {"Content-Type", contentType.c_str(), nullptr};
    if (std::strcmp(method, "POST") == 0) {
        attr.requestHeaders = headers;
        // Points into the Pending object on the heap. Moving the unique_ptr into the map later
        // does not move that object, so the pointer stays valid while the request runs.
        attr.requestData = p->body.data();
        attr.requestDataSize = p->body.size();
    }
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    // Nothing was added to InFlight yet, so the failure is posted here, and the caller still gets
    // its answer through the queue rather than from inside Get or Post.
    if (!f) {
        WebResult r;
        r.error = "the browser refused to start the request";
        MainThreadQueue::Post([r, d = std::move(p->done)] {
            if (d) d(r);
        });
        return;
    }
    // The callbacks come from the browser's event loop, never from inside emscripten_fetch.
    InFlight()[f] = std::move(p);
}

} // namespace

void WebRequest::Get(const std::string& url, int64_t timeoutMs, Callback done, size_t maxBodyBytes) {
    Start("GET", url, {}, {}, timeoutMs, std::move(done), maxBodyBytes);
}

void WebRequest::Post(const std::string& url, const std::string& body, const std::string& contentType,
                      int64_t timeoutMs, Callback done, size_t maxBodyBytes) {
    Start("POST", url, body, contentType, timeoutMs, std::move(done), maxBodyBytes);
}

WebResult WebRequest::GetBlocking(const std::string&, int64_t, size_t) {
    WebResult r;
    r.error = "a page cannot wait for a request";
    return r;
}

// Finish removes an entry before it posts the answer, so a request whose callback is still queued
// no longer counts.
int WebRequest::Running() { return int(InFlight().size()); }

void WebRequest::WaitUntilIdle() {}

void WebRequest::AbortAll() {
    // The map is emptied before any fetch is closed. If closing a running fetch calls OnError,
    // Finish finds no entry and returns, so each request is answered once, by the loop below.
    auto all = std::move(InFlight());
    InFlight().clear();
    for (auto& [f, p] : all) {
        emscripten_fetch_close(f);
        WebResult r;
        r.error = "aborted";
        MainThreadQueue::Post([r, done = std::move(p->done)] {
            if (done) done(r);
        });
    }
}

} // namespace nudge
