#pragma once
// Local crash reporting: uncaught exceptions and fatal signals are written, with a symbolised
// stack where the platform gives one, to a crash file in the data folder; the next launch
// reports that file in the log. Nothing leaves the machine.

#include <string>

namespace monetization {

class CrashReporter {
public:
    /// Name of the crash file in the data folder, and of the file it is moved to once reported.
    static constexpr const char* kCrashFile = "crash.txt";
    static constexpr const char* kReportedFile = "crash.reported.txt";

    /// Folder of the crash file ("" = no file: a crash is written to standard error only).
    static void SetDataFolder(const std::string& folder);
    /// Logs (as an error) the crash file a previous run left and moves it aside so it is
    /// reported once. Returns whether there was one.
    static bool ReportPreviousCrash();
    /// Switches the reporting of uncaught exceptions and fatal signals (SIGSEGV, SIGABRT,
    /// SIGFPE, SIGILL, SIGBUS) on or off.
    static void SetReportUncaughtExceptionsAsFatal(bool on);
    static bool ReportsUncaughtExceptionsAsFatal();
    /// Demangles the C++ names in the lines of a stack ("nudge(_ZN4...+0x1c) [0x...]").
    static std::string Symbolise(const std::string& stack);
};

} // namespace monetization
