/*
 * Checks a configuration file once, then serves it through ConfigServer until a signal arrives.
 * The server runs on its own thread while this one polls a flag, and leaving the function destroys
 * the server, which stops and joins it.
 */
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "apps/nudge-tool/config_server.h"
#include "apps/nudge-tool/serve_config.h"

namespace nudge::tool {

namespace {
// A signal handler may do very little; setting a flag of this type is allowed, so the real
// shutdown happens in the waiting loop, within about 100 ms.
volatile std::sig_atomic_t g_stop = 0;
void OnStop(int) { g_stop = 1; }
} // namespace

int ServeConfig(const std::string& file, int port, int delayMs) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot read the file\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only the starting content is checked. Later edits are sent as they are, so broken JSON can
    // be tried on a running game.
    std::string problem = ConfigServer::DocumentProblem(text.str());
    if (!problem.empty()) {
        std::cerr << file << ": " << problem << "\n";
        return 1;
    }
    ConfigServer server;
    server.SetFile(file);
    server.SetDelayMs(delayMs);
    if (server.Start(port) < 0) {
        std::cerr << "serve-config: cannot listen on 127.0.0.1:" << port << " (in use?)\n";
        return 1;
    }
    std::cout << "Serving " << file << " at " << server.Url() << "\n"
              << "Try it: nudge --config-url " << server.Url() << "\n"
              << "(the file is read again at every fetch; Ctrl+C stops)" << std::endl;
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

} // namespace nudge::tool
