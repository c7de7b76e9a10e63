// Analytics costs: logging an event on the main thread (the disk write happens on the log's
// writer thread) and uploading a 10,000-event backlog to a collector on the loopback interface.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "bench/support/bench_report.h"
#include "monetization/analytics/analytics_event_log.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/analytics_uploader.h"
#include "monetization/analytics/byte_brew_analytics_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace monetization;

// The folder carries the process id, so two benchmark processes running at once do not share a log
// file. Within one process the same folder comes back on each call, and create_directories accepts
// one that already exists, so a benchmark can delete it and ask again.
std::string TempFile(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("nudge-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return (dir / name).string();
}

// One custom event with a parameter, as a level event sends, into a file-backed log.
void BM_LogEvent(benchmark::State& state) {
    const std::string path = TempFile("log.db");
    std::string error;
    AnalyticsServices::UseLog(AnalyticsEventLog::Open(path, error));
    int level = 0;
    for (auto _ : state)
        ByteBrewAnalyticsManager::NewCustomEvent("level_completed", {{"level", std::to_string(++level)}});
    // Shutting down and deleting come after the loop, so neither counts in the time per event, and
    // the services are done before their file's folder goes.
    AnalyticsServices::Shutdown();
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_LogEvent)->Iterations(20000);

void BM_Upload10k(benchmark::State& state) {
    httplib::Server server;
    // Acknowledges each event of the batch by its sequence number: events with seq 7 and 8 are
    // answered with {"ack":[7,8]}. The timed wait below ends only once the log's count is down to
    // zero.
    server.Post("/collect", [](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body);
        nlohmann::json ack = nlohmann::json::array();
        for (const auto& e : body["events"]) ack.push_back(e["seq"]);
        res.set_content(nlohmann::json{{"ack", ack}}.dump(), "application/json");
    });
    // Binding first makes the port known before the URL is built; listening blocks until stop(),
    // so it gets its own thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = TempFile("upload.db");
        std::string error;
        auto log = AnalyticsEventLog::Open(path, error);
        for (int i = 0; i < 10000; ++i) {
            AnalyticsRecord r;
            r.service = "ByteBrew";
            r.kind = "custom";
            r.name = "level_completed";
            r.params = {{"level", std::to_string(i)}};
            log->Append(std::move(r));
        }
        // The backlog is flushed before the clock starts, which keeps that wait out of the upload
        // time.
        log->Flush();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            // The uploader works on a reference to the log, so this block destroys it before
            // log.reset(); its teardown is inside the measured time. Polling every millisecond
            // makes the result coarse by about that much.
            AnalyticsUploader up(*log, "http://127.0.0.1:" + std::to_string(port) + "/collect", {});
            while (log->Count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        log.reset();
        fs::remove_all(fs::path(path).parent_path());
        state.ResumeTiming();
    }
    // stop() lets the listening call return; without the join, destroying a running thread would
    // end the program.
    server.stop();
    listener.join();
}
BENCHMARK(BM_Upload10k)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Figures are found by the full run name, so changing an Iterations count means changing its
    // string here too, or that figure is silently not printed.
    return nudge::bench::RunAndReport(argc, argv,
                                      {{"BM_LogEvent/iterations:20000", "analytics_log_event", "us", "20", 1},
                                       {"BM_Upload10k/iterations:3/manual_time", "analytics_upload_10k", "s", "2", 1}});
}
