/*
 * Writes a short report with a stack when the process dies from a fatal signal or an uncaught
 * exception, and logs it at the next start. SetDataFolder prepares the path ahead of time, and
 * switching reporting on installs the handlers and remembers the earlier ones. Both handlers share
 * one flag, so one crash gives one report, after which control passes to the earlier signal
 * handler and the default end. Names are demangled when the report is read back, outside the
 * handlers.
 */
#include "monetization/startup/crash_reporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define NUDGE_HAS_BACKTRACE 1
#endif

#include "engine/log/log.h"

namespace monetization {

namespace fs = std::filesystem;

namespace {

// Fixed buffers: the signal handler may not allocate.
char g_path[4096] = {0};
std::string g_folder;
bool g_on = false;
// Whoever exchanges it first writes the report; a second crashing thread, or the SIGABRT that
// follows OnTerminate, skips the writing.
std::atomic<bool> g_written{false};
std::terminate_handler g_previousTerminate = nullptr;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

void WriteAll(int fd, const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        // A write may take only part of the text, so the rest is offered again; an error ends the
        // attempt, as there is nowhere left to report it.
        ssize_t w = write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

int OpenCrashFile() {
    if (g_path[0] == 0) return STDERR_FILENO;
    // An older report still under this name is overwritten, so ReportPreviousCrash has to run
    // before a new crash can happen.
    int fd = open(g_path, O_CREAT | O_WRONLY | O_TRUNC, 0644);
    return fd < 0 ? STDERR_FILENO : fd;
}

void WriteStack(int fd) {
#ifdef NUDGE_HAS_BACKTRACE
    void* frames[64];
    int n = backtrace(frames, 64);
    WriteAll(fd, "stack:\n");
    // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, n, fd);
#else
    WriteAll(fd, "stack: not available on this platform\n");
#endif
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (aborted)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGBUS: return "SIGBUS (bus error)";
    }
    return "fatal signal";
}

size_t SignalIndex(int sig) {
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (kSignals[i] == sig) return i;
    return 0;
}

void OnSignal(int sig, siginfo_t* info, void* context) {
    if (!g_written.exchange(true)) {
        int fd = OpenCrashFile();
        WriteAll(fd, "Nudge crashed: fatal signal ");
        WriteAll(fd, SignalName(sig));
        WriteAll(fd, "\n");
        WriteStack(fd);
        if (fd != STDERR_FILENO) close(fd);
    }
    // Then whatever handled the signal before (a sanitizer's report), or the default end.
    const struct sigaction& previous = g_previous[SignalIndex(sig)];
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler) {
        previous.sa_handler(sig);
    }
    // The signal is blocked while its handler runs, so the raised one stays pending and ends the
    // process with its default action once this function returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTerminate() {
    if (!g_written.exchange(true)) {
        std::string what = "unknown exception";
        if (std::exception_ptr e = std::current_exception()) {
            try {
                // Rethrowing is the way to reach the exception's type and text.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = std::string("exception: ") + ex.what();
            } catch (...) {
                what = "exception of a type not derived from std::exception";
            }
        } else {
            what = "std::terminate called without an exception";
        }
        int fd = OpenCrashFile();
        WriteAll(fd, ("Nudge crashed: uncaught " + what + "\n").c_str());
        WriteStack(fd);
        if (fd != STDERR_FILENO) close(fd);
    }
    std::abort();
}

} // namespace

void CrashReporter::SetDataFolder(const std::string& folder) {
    g_folder = folder;
    std::string path = folder.empty() ? std::string() : (fs::path(folder) / kCrashFile).string();
    // The closing zero needs a byte: 4095 characters fit, while 4096 leave the path empty and the
    // report goes to standard error.
    if (path.size() >= sizeof g_path) path.clear();
    std::memset(g_path, 0, sizeof g_path);
    std::memcpy(g_path, path.data(), path.size());
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
}

bool CrashReporter::ReportPreviousCrash() {
    if (g_folder.empty()) return false;
    fs::path crash = fs::path(g_folder) / kCrashFile;
    std::error_code ec;
    if (!fs::exists(crash, ec)) return false;
    std::ifstream in(crash);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    fs::path reported = fs::path(g_folder) / kReportedFile;
    // Moving the file keeps the same crash from being reported at the next start; if the move
    // fails, the log names the old place.
    fs::rename(crash, reported, ec);
    nudge::Log::Error("The last run crashed (the report is kept in " + (ec ? crash : reported).string() + "):\n" +
                      Symbolise(text.str()));
    return true;
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
    // Without this, switching on twice would store OnSignal as its own predecessor, and a crash
    // would call it without end.
    if (on == g_on) return;
    g_on = on;
    if (on) {
        g_written = false;
        g_previousTerminate = std::set_terminate(OnTerminate);
        for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
            struct sigaction sa;
            std::memset(&sa, 0, sizeof sa);
            sa.sa_sigaction = OnSignal;
            sa.sa_flags = SA_SIGINFO;
            sigemptyset(&sa.sa_mask);
            sigaction(kSignals[i], &sa, &g_previous[i]);
        }
    } else {
        std::set_terminate(g_previousTerminate);
        for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
            sigaction(kSignals[i], &g_previous[i], nullptr);
    }
}

bool CrashReporter::ReportsUncaughtExceptionsAsFatal() { return g_on; }

std::string CrashReporter::Symbolise(const std::string& stack) {
    std::istringstream in(stack);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // "module(mangled+0xoffset) [0xaddress]"
        size_t open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
        // "game(_Z3foov+0x1a) [0x4011]" becomes "game(foo()+0x1a) [0x4011]". A frame without a
        // name, as in "(+0x1a)", and lines of other shapes stay as they are.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && plain) line = line.substr(0, open + 1) + plain + line.substr(plus);
            // The demangler allocates with malloc; freeing null after a failure does nothing.
            std::free(plain);
        }
        out += line + "\n";
    }
    return out;
}

} // namespace monetization
