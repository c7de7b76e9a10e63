#pragma once
// A configuration server on 127.0.0.1 for authors and tests: answers every GET with a JSON
// document of key -> value, or, to try the game's failure paths, slowly, with an HTTP error or
// with a throttling answer.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace nudge::tool {

class ConfigServer {
public:
    ConfigServer();
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    /// Serves this text (it is sent as it is, valid JSON or not).
    void SetBody(const std::string& body);
    /// Serves the file, read again at every request, so edits show at the next fetch.
    void SetFile(const std::string& path);
    /// Answers with this HTTP status (200 by default; 429 adds "Retry-After: 3600").
    void SetStatus(int status);
    /// Waits this long before answering.
    void SetDelayMs(int ms);

    /// Listens on 127.0.0.1 at port (0: any free port) on a thread of its own. Returns the port,
    /// or -1 when it cannot listen there.
    int Start(int port);
    /// Stops listening (also on destruction).
    void Stop();
    /// Address of the document, e.g. "http://127.0.0.1:8765/config.json".
    std::string Url() const;
    /// Number of requests answered.
    int Requests() const { return m_requests.load(); }

    /// "" when text is a configuration document (an object of key -> text, number or
    /// true/false), else the problem with its place, e.g. "/ad_delay: expected ...".
    static std::string DocumentProblem(const std::string& text);

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_body = "{}";
    std::string m_file;
    int m_status = 200;
    int m_delayMs = 0;
    int m_port = -1;
    std::atomic<int> m_requests{0};
};

} // namespace nudge::tool
