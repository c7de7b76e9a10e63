/*
 * Answers lookups from an activated document first and registered defaults second, while a fetched
 * document waits in a slot of its own. A successful fetch only fills that slot; activation moves
 * the document into place and writes it with its fetch time to the data folder, where the next
 * start reads it back. Each fetch and each reset takes a new generation number, and an answer
 * carrying an older one is dropped. The stored time of the last success lets the minimum fetch
 * interval hold across restarts.
 */
#include "monetization/config/remote_config_service.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "monetization/config/service_settings.h"
#include "monetization/utils/utility.h"

namespace monetization {

namespace fs = std::filesystem;

namespace {

// Wall-clock time, because the value is written to disk and compared again in a later run.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DependencyStatus& Simulated() {
    static DependencyStatus status = DependencyStatus::Available;
    return status;
}

// A configuration document is an object of key -> text, number or true/false. "" when it is one.
std::string DocumentProblem(const nlohmann::json& doc) {
    if (!doc.is_object()) return "expected a JSON object of key -> value";
    for (const auto& [key, value] : doc.items())
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            return "/" + key + ": expected a text, a number or true/false";
    return "";
}

// Seconds of a Retry-After answer (a number of seconds); 60 when absent or a date.
int64_t RetryAfterMs(const std::string& header) {
    try {
        // "120" gives 120000; zero, a negative number or a text that makes ToLong throw falls
        // through to one minute.
        int64_t s = Utility::ToLong(header);
        if (s > 0) return s * 1000;
    } catch (const std::exception&) {}
    return 60 * 1000;
}

// Writes beside the target and then renames over it, so a write that fails halfway leaves the
// previous file as it was. On failure, error names the step that went wrong.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out so that a full disk shows in the stream's state before the
        // check; the block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string ConfigValue::StringValue() const {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    return "";
}

int64_t ConfigValue::LongValue() const {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_unsigned()) return int64_t(value.get<uint64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A cast outside the 64-bit range is undefined, so the limits sit just inside it (2^63 is
        // about 9.223e18). NaN fails both comparisons and gives 0; 2.9 gives 2 and -2.9 gives -2.
        return d >= -9.2e18 && d <= 9.2e18 ? int64_t(d) : 0;
    }
    if (value.is_string()) {
        try {
            return Utility::ToLong(value.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    // Reached by null and also by booleans, so true reads as 0 here although StringValue gives
    // "true".
    return 0;
}

RemoteConfigService::RemoteConfigService() { LoadActivated(); }

// The constructor reads the data folder on the first call, so ServiceSettings::dataFolder has to
// be set before it. A later change moves where activation writes, but loading from there takes a
// Reset.
RemoteConfigService& RemoteConfigService::DefaultInstance() {
    static RemoteConfigService service;
    return service;
}

std::string RemoteConfigService::ActivatedFile(const std::string& dataFolder) {
    return dataFolder.empty() ? std::string() : (fs::path(dataFolder) / "remote_config.json").string();
}

void RemoteConfigService::LoadActivated() {
    std::string path = ActivatedFile(ServiceSettings::dataFolder);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a text that is not JSON comes back as a discarded value, which fails
    // the object test next and then gets its own message.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    std::string problem = doc.is_object() && doc.contains("values")
                              ? DocumentProblem(doc["values"])
                              : "expected {\"fetchTime\": ..., \"values\": {...}}";
    if (doc.is_discarded()) problem = "not JSON";
    // The fetch time is ours: a whole number of milliseconds that fits 64 bits, or absent.
    if (problem.empty() && doc.contains("fetchTime") &&
        !(doc["fetchTime"].is_number_integer() &&
          (!doc["fetchTime"].is_number_unsigned() || doc["fetchTime"].get<uint64_t>() <= uint64_t(INT64_MAX))))
        problem = "/fetchTime: expected a whole number of milliseconds";
    if (!problem.empty()) {
        // Kept aside, never deleted: the player's file may be looked at later.
        std::string aside = path + ".corrupt";
        fs::rename(path, aside, ec);
        nudge::Log::Error(path + ": " + problem + "; the activated configuration starts empty (the file was moved to " +
                          aside + ")");
        return;
    }
    m_active = doc["values"];
    // A file without a fetch time gives 0, which FetchAsync takes as never fetched, so nothing is
    // throttled.
    m_lastSuccess = doc.value("fetchTime", int64_t(0));
    m_info.fetchTime = m_lastSuccess;
}

void RemoteConfigService::Reset() {
    // Answers still on their way belong to the old generation and are dropped when they arrive.
    m_generation++;
    m_defaults.clear();
    m_settings = ConfigSettings{};
    m_info = ConfigInfo{};
    m_active = nlohmann::json::object();
    m_fetched = nullptr;
    m_fetchedTime = 0;
    m_lastSuccess = 0;
    LoadActivated();
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = Simulated();
#ifndef __EMSCRIPTEN__ // a page always has the browser's fetch
    if (status == DependencyStatus::Available) {
        // The service needs the web library with HTTP.
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        bool http = false;
        for (const char* const* p = info ? info->protocols : nullptr; p && *p; ++p)
            http = http || std::string(*p) == "http";
        if (!http) status = DependencyStatus::UnavailableMissing;
    }
#endif
    nudge::MainThreadQueue::Post([status, done = std::move(done)] {
        if (done) done(status);
    });
}

void RemoteConfigService::SimulateDependencyStatus(DependencyStatus status) { Simulated() = status; }

void RemoteConfigService::SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> done) {
    // Replaces the whole earlier set and counts for GetValue at once, before done runs.
    m_defaults = std::move(defaults);
    nudge::MainThreadQueue::Post(std::move(done));
}

void RemoteConfigService::SetConfigSettingsAsync(ConfigSettings settings, std::function<void()> done) {
    m_settings = settings;
    nudge::MainThreadQueue::Post(std::move(done));
}

// Common end of failed fetches. The info is updated before done runs, so the callback can read the
// reason from Info(); the time of the last success is kept.
void RemoteConfigService::Fail(FetchFailureReason reason, std::string cause,
                               std::function<void(const TaskResult&)> done) {
    nudge::Log::Warning("Remote configuration: the fetch failed: " + cause);
    m_info.lastFetchStatus = LastFetchStatus::Failure;
    m_info.lastFetchFailureReason = reason;
    TaskResult r;
    r.IsFaulted = true;
    r.error = std::move(cause);
    if (done) done(r);
}

void RemoteConfigService::FetchAsync(std::function<void(const TaskResult&)> done) {
    // Starting a fetch outdates the one before it: the older answer is ignored and its done is not
    // called, even if this fetch is then throttled.
    uint64_t generation = ++m_generation;
    // For failures found before a request is sent. Posting keeps done from running inside
    // FetchAsync, and the generation is checked again when the queue gets there.
    auto fail = [this, generation, done](FetchFailureReason reason, std::string cause) {
        nudge::MainThreadQueue::Post([this, generation, reason, cause, done] {
            if (generation == m_generation) Fail(reason, cause, done);
        });
    };
    const std::string url = ServiceSettings::configUrl;
    if (url.empty()) {
        fail(FetchFailureReason::Error,
             "no configuration server is set (--config-url, or \"configUrl\" in the settings file)");
        return;
    }
    int64_t now = NowMs();
    // With a last success at 1,000,000 and the default interval of 43,200,000, fetches fail until
    // 44,200,000. Only a success moves this window, so a failed fetch does not lengthen it.
    if (m_lastSuccess > 0 && now < m_lastSuccess + m_settings.minimumFetchIntervalInMilliseconds) {
        m_info.throttledEndTime = m_lastSuccess + m_settings.minimumFetchIntervalInMilliseconds;
        fail(FetchFailureReason::Throttled, "the minimum fetch interval has not passed");
        return;
    }
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    int64_t timeout = ServiceSettings::fetchTimeoutOverrideMs > 0 ? ServiceSettings::fetchTimeoutOverrideMs
                                                                  : m_settings.fetchTimeoutInMilliseconds;
    nudge::WebRequest::Get(url, timeout, [this, generation, url, done](const nudge::WebResult& web) {
        if (generation != m_generation) return;
        // Handled before the general check so that the server's wait time is recorded and the
        // reason reads Throttled instead of Error.
        if (web.status == 429) {
            m_info.throttledEndTime = NowMs() + RetryAfterMs(web.retryAfter);
            Fail(FetchFailureReason::Throttled, url + ": the server asks to wait (HTTP 429)", done);
            return;
        }
        if (!web.Ok()) {
            Fail(FetchFailureReason::Error, url + ": " + web.error, done);
            return;
        }
        nlohmann::json doc = nlohmann::json::parse(web.body, nullptr, false);
        std::string problem = doc.is_discarded() ? "not JSON" : DocumentProblem(doc);
        if (!problem.empty()) {
            Fail(FetchFailureReason::Error, url + ": malformed configuration document: " + problem, done);
            return;
        }
        // Only set aside: GetValue keeps answering from m_active until ActivateAsync is called. A
        // second success before that replaces this document.
        m_fetched = std::move(doc);
        m_fetchedTime = NowMs();
        m_lastSuccess = m_fetchedTime;
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.fetchTime = m_fetchedTime;
        if (done) done(TaskResult{});
    });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    bool changed = m_fetched.is_object();
    if (changed) {
        m_active = std::move(m_fetched);
        m_fetched = nullptr;
        std::string path = ActivatedFile(ServiceSettings::dataFolder);
        std::string error;
        // Same shape as LoadActivated expects. If the write fails, the new values still apply in
        // this run and done still gets true.
        nlohmann::json file = {{"fetchTime", m_fetchedTime}, {"values", m_active}};
        if (!path.empty() && !WriteAtomically(path, file.dump(2) + "\n", error))
            nudge::Log::Error("Remote configuration: the activated values were not kept: " + error);
    }
    nudge::MainThreadQueue::Post([changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    ConfigValue v;
    // The choice is made key by key: an activated value wins even when it is an empty text, and a
    // key the server left out still gets its default.
    if (m_active.is_object() && m_active.contains(key)) {
        v.value = m_active[key];
        return v;
    }
    // No early exit, so the last of two defaults with the same key wins; without a match the value
    // stays null.
    for (const auto& [k, value] : m_defaults)
        if (k == key) v.value = value;
    return v;
}

} // namespace monetization
