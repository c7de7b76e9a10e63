// Crash reporting: an uncaught exception and a fatal signal in a child process each leave a
// crash file in the data folder, which the next launch reports once in the log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/log/log.h"
#include "monetization/startup/crash_reporter.h"

using monetization::CrashReporter;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs crash in a child with reporting on; returns the crash file's text.
template <typename Crash>
std::string CrashInChild(const std::string& folder, Crash crash) {
    pid_t pid = fork();
    if (pid == 0) {
        CrashReporter::SetDataFolder(folder);
        CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
        crash();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The crash still ends the process (a sanitizer build's own handler exits with an error).
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
    return ReadFile(fs::path(folder) / CrashReporter::kCrashFile);
}

// Thrown on a thread of its own: nothing (not even the test framework) catches it there.
void ThrowUncaught() {
    std::thread([] { throw std::runtime_error("level file vanished"); }).join();
}

TEST(CrashReporterTest, UncaughtExceptionsAndFatalSignalsAreWrittenAndReportedAtTheNextLaunch) {
    char pattern[] = "/tmp/nudge-crash-XXXXXX";
    std::string folder = mkdtemp(pattern);

    std::string text = CrashInChild(folder, [] { ThrowUncaught(); });
    EXPECT_NE(text.find("uncaught exception: level file vanished"), std::string::npos) << text;
    EXPECT_NE(text.find("stack:"), std::string::npos) << text;

    {
        CrashReporter::SetDataFolder(folder);
        nudge::LogCapture log;
        EXPECT_TRUE(CrashReporter::ReportPreviousCrash());
        EXPECT_TRUE(log.Contains("The last run crashed"));
        EXPECT_TRUE(log.Contains("level file vanished"));
        EXPECT_FALSE(CrashReporter::ReportPreviousCrash()) << "reported once";
        EXPECT_TRUE(fs::exists(fs::path(folder) / CrashReporter::kReportedFile));
    }

    text = CrashInChild(folder, [] { std::raise(SIGFPE); });
    EXPECT_NE(text.find("fatal signal SIGFPE"), std::string::npos) << text;
    fs::remove_all(folder);
}

TEST(CrashReporterTest, StackLinesAreDemangled) {
    std::string s = CrashReporter::Symbolise("./nudge(_ZN12monetization7Utility6ToBoolEPKc+0x1c) [0x55]\nplain line\n");
    EXPECT_EQ(s, "./nudge(monetization::Utility::ToBool(char const*)+0x1c) [0x55]\nplain line\n");
}

} // namespace
