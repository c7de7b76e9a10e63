#include "apps/nudge-tool/config_server.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace nudge::tool {

ConfigServer::ConfigServer() : m_server(std::make_unique<httplib::Server>()) {
    m_server->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
        std::string body, file;
        int status = 200, delay = 0;
        {
            // The lock covers only the copying. Held during the wait below, it would block each
            // setter for the whole delay.
            std::lock_guard<std::mutex> lock(m_mutex);
            body = m_body;
            file = m_file;
            status = m_status;
            delay = m_delayMs;
        }
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // A file set by SetFile() takes the place of m_body until SetBody() clears it.
        if (!file.empty()) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            body = text.str();
        }
        ++m_requests;
        res.status = status;
        if (status == 429) res.set_header("Retry-After", "3600");
        // From status 400 up the body is replaced by a fixed error object: 304 still sends the
        // document, 404 does not.
        res.set_content(status < 400 ? body : std::string("{\"error\": \"configured failure\"}"), "application/json");
    });
}

ConfigServer::~ConfigServer() { Stop(); }

void ConfigServer::SetBody(const std::string& body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_body = body;
    m_file.clear();
}

void ConfigServer::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = path;
}

void ConfigServer::SetStatus(int status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status = status;
}

void ConfigServer::SetDelayMs(int ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayMs = ms;
}

int ConfigServer::Start(int port) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
    // stopped first.
    Stop();
    m_port =
        port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port < 0) return -1;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Stop() only reaches a server that runs: wait until it does.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void ConfigServer::Stop() {
    if (m_thread.joinable()) {
        // listen_after_bind() returns only once the server is stopped, so join() has to come
        // second.
        m_server->stop();
        m_thread.join();
    }
}

std::string ConfigServer::Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/config.json"; }

std::string ConfigServer::DocumentProblem(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value. Only the first bad key
    // is reported: {"a": 1, "b": null} gives "/b: expected ...".
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not JSON";
    if (!doc.is_object()) return "expected a JSON object of key -> value";
    for (const auto& [key, value] : doc.items())
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            return "/" + key + ": expected a text, a number or true/false";
    return "";
}

} // namespace nudge::tool
