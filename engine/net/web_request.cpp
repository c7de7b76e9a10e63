/*
 * Runs HTTP requests with libcurl, each asynchronous one on its own worker thread. Get and Post
 * hand a job to Workers; the job calls Perform, which blocks until the transfer ends and sorts the
 * outcome into a WebResult, and then posts the callback to MainThreadQueue. Workers keeps the
 * threads and joins finished ones whenever a request starts or the count is asked for. One global
 * abort flag, polled from curl's progress callback, stops the running transfers together.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"

namespace nudge {

namespace {

// Lives on the stack of Perform and is filled by the curl callbacks while curl_easy_perform
// blocks.
struct Transfer {
    std::string body;
    std::string retryAfter;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

std::atomic<bool> g_abort{false};

// Returning a count other than n makes curl end the transfer with CURLE_WRITE_ERROR; tooLarge
// tells Perform why. With maxBytes 10 and 8 bytes held, a chunk of 2 still fits, while a chunk of
// 3 stops the request.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Curl passes one complete header line per call, without a terminating null. "Retry-After:
// 120\r\n" matches by its first 12 characters in any letter case and leaves "120" once the white
// space on both sides is cut.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    static const std::string kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (head == kName) {
            std::string v = line.substr(kName.size());
            auto notSpace = [](unsigned char c) { return !std::isspace(c); };
            v.erase(v.begin(), std::find_if(v.begin(), v.end(), notSpace));
            v.erase(std::find_if(v.rbegin(), v.rend(), notSpace).base(), v.end());
            t->retryAfter = v;
        }
    }
    return n;
}

// A non-zero return makes curl abort the transfer, which Perform reports as Failed.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return g_abort.load() ? 1 : 0; }

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Worker threads of running requests; joined when they are done or at exit.
class Workers {
public:
    static Workers& Get() {
        static Workers w;
        return w;
    }
    // A std::thread destroyed while still joinable terminates the process, so all must be joined
    // before the vector goes.
    ~Workers() { AbortAndJoin(); }
    void Start(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReapLocked();
        // The flag is shared by the thread and its entry, since the entry can move when the vector
        // grows. It is set after the job returns, so by the time a request stops counting as
        // running its answer is already in MainThreadQueue.
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([job = std::move(job), done] {
                                 job();
                                 done->store(true);
                             }),
                             done});
    }
    int Running() {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReapLocked();
        return int(m_threads.size());
    }
    void AbortAndJoin() {
        g_abort.store(true);
        std::vector<Entry> all;
        {
            // The threads are taken out under the lock but joined outside it, so Start and Running
            // are not blocked during the wait.
            std::lock_guard<std::mutex> lock(m_mutex);
            all.swap(m_threads);
        }
        for (auto& e : all)
            if (e.thread.joinable()) e.thread.join();
        // Lowered only after the joins; earlier, a transfer that had not yet polled the flag would
        // carry on, and left raised it would abort every later request.
        g_abort.store(false);
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // The caller must hold m_mutex. Only threads whose job has returned are joined, so this hardly
    // waits.
    void ReapLocked() {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex m_mutex;
    std::vector<Entry> m_threads;
};

// One request on the calling thread: a GET, or a POST of *postBody.
WebResult Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                  int64_t timeoutMs, size_t maxBodyBytes) {
    GlobalInit();
    WebResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the web library could not start a request";
        return r;
    }
    Transfer t;
    t.maxBytes = maxBodyBytes;
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Zero would mean no time-out to curl, so anything below 1 becomes 1 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<int64_t>(timeoutMs, 1)));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    // Progress calls are off by default; without this line OnProgress would never run and requests
    // could not be aborted.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "nudge");
    curl_slist* headers = nullptr;
    if (postBody) {
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Curl keeps this pointer without copying, so the string must live until the transfer
        // ends. The explicit size lets the body contain null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
    }
    CURLcode code = curl_easy_perform(curl);
    if (headers) curl_slist_free_all(headers);
    // Must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    r.body = std::move(t.body);
    r.retryAfter = std::move(t.retryAfter);
    std::string detail = message[0] ? std::string(message) : std::string(curl_easy_strerror(code));
    if (code == CURLE_OK) {
        // Curl counts any complete answer as success, so a 404 arrives here with its body and
        // becomes HttpError.
        r.kind = r.status >= 400 ? WebResultKind::HttpError : WebResultKind::Ok;
        if (r.status >= 400) r.error = "HTTP " + std::to_string(r.status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.kind = WebResultKind::Timeout;
        r.error = "timed out after " + std::to_string(timeoutMs) + " ms";
    } else if (code == CURLE_COULDNT_CONNECT) {
        r.kind = WebResultKind::Refused;
        r.error = "connection refused (" + detail + ")";
    } else if (code == CURLE_WRITE_ERROR && t.tooLarge) {
        r.kind = WebResultKind::Failed;
        r.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
        r.kind = WebResultKind::Failed;
        r.error = detail;
    }
    return r;
}

} // namespace

WebResult WebRequest::GetBlocking(const std::string& url, int64_t timeoutMs, size_t maxBodyBytes) {
    return Perform(url, nullptr, {}, timeoutMs, maxBodyBytes);
}

void WebRequest::Get(const std::string& url, int64_t timeoutMs, Callback done, size_t maxBodyBytes) {
    // Initialises curl on the calling thread before a worker exists; the call inside Perform then
    // does nothing and serves GetBlocking.
    GlobalInit();
    Workers::Get().Start([url, timeoutMs, maxBodyBytes, done = std::move(done)]() mutable {
        WebResult r = Perform(url, nullptr, {}, timeoutMs, maxBodyBytes);
        MainThreadQueue::Post([r = std::move(r), done = std::move(done)] {
            if (done) done(r);
        });
    });
}

void WebRequest::Post(const std::string& url, const std::string& body, const std::string& contentType,
                      int64_t timeoutMs, Callback done, size_t maxBodyBytes) {
    GlobalInit();
    // The strings are captured by value because Post returns, and the caller's arguments may be
    // gone, before the worker reads them.
    Workers::Get().Start([url, body, contentType, timeoutMs, maxBodyBytes, done = std::move(done)]() mutable {
        WebResult r = Perform(url, &body, contentType, timeoutMs, maxBodyBytes);
        MainThreadQueue::Post([r = std::move(r), done = std::move(done)] {
            if (done) done(r);
        });
    });
}

int WebRequest::Running() { return Workers::Get().Running(); }

// Polls every millisecond. It does not run the callbacks; they still wait in MainThreadQueue when
// this returns.
void WebRequest::WaitUntilIdle() {
    while (Running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebRequest::AbortAll() { Workers::Get().AbortAndJoin(); }

} // namespace nudge
