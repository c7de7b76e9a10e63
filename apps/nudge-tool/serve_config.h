#pragma once
// nudge-tool serve-config: serves a configuration file to running games until stopped.

#include <string>

namespace nudge::tool {

/// Checks file, then serves it on 127.0.0.1:port (re-read at every request), answering delayMs
/// late, until SIGINT or SIGTERM. Returns the exit status (1 for a bad file or a busy port).
int ServeConfig(const std::string& file, int port, int delayMs);

} // namespace nudge::tool
