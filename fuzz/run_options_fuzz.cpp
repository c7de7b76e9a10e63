// libFuzzer target over the game's command line: the input is split at NUL bytes and newlines
// into arguments and parsed as the runner would; a parsed set of options must be usable.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/nudge/run_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        // Parse errors and --help print to the standard streams: keep them out of the fuzz log.
        std::freopen("/dev/null", "w", stdout);
        return true;
    }();
    (void)quiet;
    std::vector<std::string> args{"nudge"};
    std::string cur;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        char c = char(data[i]);
        if (c == '\0' || c == '\n') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    nudge_app::RunOptions options;
    int exitCode = 0;
    if (nudge_app::ParseRunOptions(int(args.size()), argv.data(), options, exitCode)) {
        if (!(std::isfinite(options.dt) && options.dt > 0.0)) std::abort();
        if (options.frames < -1) std::abort();
    }
    return 0;
}
